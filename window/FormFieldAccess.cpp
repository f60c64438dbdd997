/*
 * Finds the edit control of an input field and converts between its text and an integer.
 */
#include "window/FormFieldAccess.h"

#include "runtime/IntegerToText.h"
#include "runtime/TextToInteger.h"

namespace orbivane {

FormFieldAccess::FormFieldAccess(const std::array<toolkit::Edit*, 6>& fields) : fields_(fields) {}

std::int32_t FormFieldAccess::ReadInteger(InputField field) {
    return TextToInteger(FieldFor(field).Text());
}

void FormFieldAccess::WriteInteger(InputField field, std::int32_t value) {
    FieldFor(field).SetText(IntegerToText(value));
}

toolkit::Edit& FormFieldAccess::FieldFor(InputField field) const {
    // The enumerator's value is the index, so InputField must keep the array's order.
    return *fields_[static_cast<std::size_t>(field)];
}

}  // namespace orbivane
