#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace orbivane::toolkit {

using Deadline = std::chrono::steady_clock::time_point;

// How a bus answered. Answered: it took the connection and answered.
// Silent: it took the connection or kept it waiting, but said nothing by
// the deadline. Unreachable: nothing listens there (no socket, refused,
// an address that names no bus), or it closed the connection; Qt finds
// that out at once too.
enum class BusAnswer { Answered, Silent, Unreachable };

// Whether the bus at address (a D-Bus address, any transport) lets a
// client in and greets it by deadline. Never blocks past the deadline.
BusAnswer ProbeBus(std::string_view address, Deadline deadline);

// What the session bus says of the accessibility bus: Answer is Answered
// with the address that org.a11y.Bus's GetAddress returned, or with none
// when no one owns org.a11y.Bus (the service is not started for the
// asking); Silent or Unreachable as for ProbeBus, for the session bus or
// for the service's answer. Never blocks past the deadline.
struct AccessibilityBusLookup {
    BusAnswer Answer;
    std::optional<std::string> Address;
};
AccessibilityBusLookup LookUpAccessibilityBus(std::string_view sessionAddress, Deadline deadline);

}  // namespace orbivane::toolkit
