#pragma once

#include "checking/FieldAccess.h"
#include "toolkit/Edit.h"

#include <array>

namespace orbivane {

// The six input fields as integers: reading converts the field's whole
// text (throwing ConversionError when it is no integer), writing shows the
// integer's decimal text unless the field already shows it.
class FormFieldAccess : public FieldAccess {
public:
    // The fields for Day, Month, Year, Hour, Minute and Second, in order.
    explicit FormFieldAccess(const std::array<toolkit::Edit*, 6>& fields);

    std::int32_t ReadInteger(InputField field) override;
    void WriteInteger(InputField field, std::int32_t value) override;

private:
    toolkit::Edit& FieldFor(InputField field) const;

    std::array<toolkit::Edit*, 6> fields_;
};

}  // namespace orbivane
