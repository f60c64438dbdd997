#pragma once

#include "checking/InputField.h"

#include <cstdint>

namespace orbivane {

// The input checks read and write the six input fields only through this,
// so they know nothing of the window that holds them.
class FieldAccess {
public:
    virtual ~FieldAccess() = default;

    // Takes any field. Returns the 32-bit value (INT32_MIN to INT32_MAX)
    // that the field's present text converts to. A text that does not
    // convert raises the implementation's conversion error, which the
    // checks let pass to their caller.
    virtual std::int32_t ReadInteger(InputField field) = 0;

    // Takes any field and any 32-bit value. Makes the field show the
    // decimal text of the value, without leading zeros; a field that
    // already shows exactly that text is left alone.
    virtual void WriteInteger(InputField field, std::int32_t value) = 0;
};

}  // namespace orbivane
