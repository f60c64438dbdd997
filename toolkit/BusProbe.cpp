#include "toolkit/BusProbe.h"

#include <dbus/dbus.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

// libdbus does the talking: addresses, transports, the authentication and
// the messages. But two of its steps wait without limit, and a stopped bus
// daemon holds them for as long as it is stopped:
// - it connects to a unix socket blocking; a listener whose queue is full
//   (a stopped daemon's fills up) keeps the connect waiting. So the
//   socket is first tried without blocking, and a full queue counts as
//   silence.
// - its authentication runs lazily, when the first message goes out, and
//   a call first waits for the message to be written, with no limit, which
//   it cannot be before the authentication ends. So the authentication is
//   driven here, a step at a time, up to the deadline, before any call.
// Past those, calls take the time left as their timeout.

namespace orbivane::toolkit {
namespace {

// The message bus itself, and the accessibility bus's launcher on it.
constexpr char BusName[] = "org.freedesktop.DBus";
constexpr char BusPath[] = "/org/freedesktop/DBus";
constexpr char AccessibilityName[] = "org.a11y.Bus";
constexpr char AccessibilityPath[] = "/org/a11y/bus";

struct ConnectionCloser {
    void operator()(DBusConnection* connection) const {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};
using Connection = std::unique_ptr<DBusConnection, ConnectionCloser>;

struct MessageReleaser {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, MessageReleaser>;

struct AddressEntriesReleaser {
    void operator()(DBusAddressEntry** entries) const { dbus_address_entries_free(entries); }
};

class Error {
public:
    Error() { dbus_error_init(&error_); }
    ~Error() { dbus_error_free(&error_); }
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;
    DBusError* Get() { return &error_; }
    bool Is(const char* name) const { return dbus_error_has_name(&error_, name) != 0; }

private:
    DBusError error_{};
};

// The time left, in milliseconds, at least 1: libdbus reads a negative
// time as "no limit" or "its own default".
int Remaining(Deadline deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 1));
}

bool Past(Deadline deadline) {
    return std::chrono::steady_clock::now() >= deadline;
}

// How the unix socket at path (an abstract name when abstract) takes a
// connection that may not wait: Answered when it takes it, Silent when
// its queue is full, Unreachable otherwise.
BusAnswer ConnectWithoutWaiting(const char* path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    const std::size_t length = std::strlen(path);
    if (offset + length >= sizeof address.sun_path) {
        return BusAnswer::Unreachable;
    }
    std::memcpy(address.sun_path + offset, path, length);
    const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        return BusAnswer::Unreachable;
    }
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + length + (abstract ? 0 : 1));
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the socket interface takes a generic address.
    const int connected = connect(descriptor, reinterpret_cast<const sockaddr*>(&address), size);
    const int reason = errno;
    close(descriptor);
    if (connected == 0) {
        return BusAnswer::Answered;
    }
    return reason == EAGAIN ? BusAnswer::Silent : BusAnswer::Unreachable;
}

// Whether libdbus, connecting to address, would meet a full queue: at the
// first of its unix sockets that does not refuse, as libdbus tries them in
// turn.
bool WouldWaitToConnect(const std::string& address) {
    DBusAddressEntry** entries = nullptr;
    int count = 0;
    if (dbus_parse_address(address.c_str(), &entries, &count, nullptr) == 0) {
        return false;
    }
    const std::unique_ptr<DBusAddressEntry*, AddressEntriesReleaser> owned(entries);
    for (int i = 0; i < count; ++i) {
        const char* path = dbus_address_entry_get_value(entries[i], "path");
        const char* abstract = dbus_address_entry_get_value(entries[i], "abstract");
        if (std::strcmp(dbus_address_entry_get_method(entries[i]), "unix") != 0 ||
            (path == nullptr && abstract == nullptr)) {
            return false;
        }
        const BusAnswer answer = ConnectWithoutWaiting(path != nullptr ? path : abstract, path == nullptr);
        if (answer != BusAnswer::Unreachable) {
            return answer == BusAnswer::Silent;
        }
    }
    return false;
}

// A private connection to address, authenticated by deadline; none with
// how the bus failed to answer.
std::pair<Connection, BusAnswer> Open(std::string_view address, Deadline deadline) {
    const std::string text(address);
    if (WouldWaitToConnect(text)) {
        return {nullptr, BusAnswer::Silent};
    }
    Error error;
    Connection connection(dbus_connection_open_private(text.c_str(), error.Get()));
    if (!connection) {
        return {nullptr, BusAnswer::Unreachable};
    }
    while (dbus_connection_get_is_authenticated(connection.get()) == 0) {
        if (dbus_connection_get_is_connected(connection.get()) == 0) {
            return {nullptr, BusAnswer::Unreachable};
        }
        if (Past(deadline)) {
            return {nullptr, BusAnswer::Silent};
        }
        dbus_connection_read_write(connection.get(), Remaining(deadline));
    }
    return {std::move(connection), BusAnswer::Answered};
}

// The answer to call on connection by deadline: none with Silent when it
// did not come, Unreachable when the connection ended, Answered when the
// answer is an error.
std::pair<Message, BusAnswer> Call(DBusConnection* connection, DBusMessage* call, Deadline deadline) {
    Error error;
    Message answer(dbus_connection_send_with_reply_and_block(connection, call, Remaining(deadline), error.Get()));
    if (answer) {
        return {std::move(answer), BusAnswer::Answered};
    }
    if (error.Is(DBUS_ERROR_NO_REPLY)) {
        return {nullptr, BusAnswer::Silent};
    }
    if (error.Is(DBUS_ERROR_DISCONNECTED)) {
        return {nullptr, BusAnswer::Unreachable};
    }
    return {nullptr, BusAnswer::Answered};
}

// The greeting that a message bus asks of every client first.
BusAnswer Greet(DBusConnection* connection, Deadline deadline) {
    const Message hello(dbus_message_new_method_call(BusName, BusPath, BusName, "Hello"));
    if (!hello) {
        return BusAnswer::Unreachable;
    }
    return Call(connection, hello.get(), deadline).second;
}

}  // namespace

BusAnswer ProbeBus(std::string_view address, Deadline deadline) {
    const auto [connection, opened] = Open(address, deadline);
    return connection ? Greet(connection.get(), deadline) : opened;
}

AccessibilityBusLookup LookUpAccessibilityBus(std::string_view sessionAddress, Deadline deadline) {
    const auto [connection, opened] = Open(sessionAddress, deadline);
    if (!connection) {
        return {opened, std::nullopt};
    }
    if (const BusAnswer greeted = Greet(connection.get(), deadline); greeted != BusAnswer::Answered) {
        return {greeted, std::nullopt};
    }
    const Message getAddress(
        dbus_message_new_method_call(AccessibilityName, AccessibilityPath, AccessibilityName, "GetAddress"));
    if (!getAddress) {
        return {BusAnswer::Unreachable, std::nullopt};
    }
    // No one is started to answer it.
    dbus_message_set_auto_start(getAddress.get(), 0);
    const auto [answer, answered] = Call(connection.get(), getAddress.get(), deadline);
    const char* address = nullptr;
    if (!answer || dbus_message_get_args(answer.get(), nullptr, DBUS_TYPE_STRING, &address, DBUS_TYPE_INVALID) == 0) {
        return {answered, std::nullopt};
    }
    return {BusAnswer::Answered, std::string(address)};
}

}  // namespace orbivane::toolkit
