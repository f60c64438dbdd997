#pragma once

#include "checking/FieldAccess.h"
#include "checking/MessageSink.h"
#include "core/DateTimeInput.h"

namespace orbivane {

// Takes the record with Day, Month and Year as converted from the three
// date fields (any 32-bit values), the access to the fields and the message
// output. A date that exists and lies on or after 06/01/1980 is accepted
// as it stands: no message, no field written. Any other date is refused:
// its messages are shown, the date fields are overwritten with 6, 1 and
// 1980 and read back, until the date read back is acceptable.
// On return Day, Month and Year hold the accepted date; Hour, Minute and
// Second are neither read nor changed. An error raised by
// fields.ReadInteger leaves at once and the record is then unchanged.
void CheckDate(DateTimeInput& input, FieldAccess& fields, MessageSink& messages);

// Takes the record with the accepted date (as left by CheckDate) and Hour,
// Minute and Second as converted from the three time fields (any 32-bit
// values), the access to the fields and the message output. A time of day
// from 00:00:00 to 23:59:59 is accepted, except one with second 0 on
// 06/01/1980. Any other time is refused: its messages are shown, the time
// fields are overwritten with 0, 0 and 1 and read back, until the time read
// back is acceptable.
// On return Hour, Minute and Second hold the accepted time; the date is
// only read. An error raised by fields.ReadInteger leaves at once and the
// record is then unchanged.
void CheckTime(DateTimeInput& input, FieldAccess& fields, MessageSink& messages);

}  // namespace orbivane
