#include "toolkit/DBusWire.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

// libdbus, and Qt's bus connections with it, wait for a bus without limit:
// a bus daemon that is stopped (not gone) holds the caller for as long as it
// is stopped. This is the little of the wire protocol needed to ask a bus
// something with a deadline, on a non-blocking socket: the start of the
// authentication, and method calls with no arguments.

namespace orbivane::toolkit {
namespace {

// One entry of an address: "transport:key=value,key=value".
constexpr char EntrySeparator = ';';
constexpr char PairSeparator = ',';
constexpr std::string_view UnixTransport = "unix:";
constexpr std::string_view PathKey = "path=";
constexpr std::string_view AbstractKey = "abstract=";

// The message bus itself, and the accessibility bus's launcher on it.
constexpr std::string_view BusName = "org.freedesktop.DBus";
constexpr std::string_view BusPath = "/org/freedesktop/DBus";
constexpr std::string_view AccessibilityName = "org.a11y.Bus";
constexpr std::string_view AccessibilityPath = "/org/a11y/bus";

// The wire format of a message: its fixed header, the codes of the header
// fields used here and their types.
enum MessageType : std::uint8_t { MethodCall = 1, MethodReturn = 2 };
constexpr std::uint8_t NoAutoStart = 0x2;
constexpr std::uint8_t ProtocolVersion = 1;
enum FieldCode : std::uint8_t {
    PathField = 1,
    InterfaceField = 2,
    MemberField = 3,
    ReplySerialField = 5,
    DestinationField = 6,
};
constexpr std::size_t FixedHeaderSize = 16;
constexpr std::size_t FieldsLengthOffset = 12;
constexpr std::size_t BodyLengthOffset = 4;
// No bus sends a larger message in answer to these calls.
constexpr std::size_t LargestAnswer = 1 << 16;

constexpr std::uint32_t HelloSerial = 1;
constexpr std::uint32_t GetAddressSerial = 2;

int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    return -1;
}

std::optional<std::string> Unescaped(std::string_view value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            text += value[i];
            continue;
        }
        if (i + 2 >= value.size()) {
            return std::nullopt;
        }
        const int high = HexValue(value[i + 1]);
        const int low = HexValue(value[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        text += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return text;
}

std::size_t Aligned(std::size_t offset, std::size_t alignment) {
    return (offset + alignment - 1) / alignment * alignment;
}

int Remaining(Deadline deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// A non-blocking connection to a unix socket, closed when it goes.
class Socket {
public:
    explicit Socket(int descriptor) : descriptor_(descriptor) {}
    ~Socket() {
        if (descriptor_ >= 0) {
            close(descriptor_);
        }
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // Connects to path; a listener whose queue is full (a stopped daemon's
    // fills up) answers at once with EAGAIN, which counts as silence.
    static std::pair<Socket, BusAnswer> Connect(const std::string& path) {
        Socket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (socket.descriptor_ < 0 || path.size() >= sizeof address.sun_path) {
            return {std::move(socket), BusAnswer::Unreachable};
        }
        std::memcpy(address.sun_path, path.data(), path.size());
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (path.front() == '\0' ? 0 : 1));
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the socket interface takes a generic address.
        if (connect(socket.descriptor_, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
            return {std::move(socket), BusAnswer::Answered};
        }
        return {std::move(socket),
                errno == EAGAIN || errno == EINPROGRESS ? BusAnswer::Silent : BusAnswer::Unreachable};
    }

    Socket(Socket&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    Socket& operator=(Socket&&) = delete;

    // Whether all of data went out by the deadline.
    bool Send(std::string_view data, Deadline deadline) {
        while (!data.empty()) {
            if (!Wait(POLLOUT, deadline)) {
                return false;
            }
            const ssize_t sent = send(descriptor_, data.data(), data.size(), MSG_NOSIGNAL);
            if (sent < 0 && errno != EAGAIN && errno != EINTR) {
                return false;
            }
            data.remove_prefix(static_cast<std::size_t>(std::max<ssize_t>(sent, 0)));
        }
        return true;
    }

    // Appends what arrives to buffer, at least one byte; false at the
    // deadline or the end of the connection.
    bool Receive(std::string& buffer, Deadline deadline) {
        while (Wait(POLLIN, deadline)) {
            std::array<char, 4096> chunk{};
            const ssize_t received = recv(descriptor_, chunk.data(), chunk.size(), 0);
            if (received > 0) {
                buffer.append(chunk.data(), static_cast<std::size_t>(received));
                return true;
            }
            if (received == 0 || (errno != EAGAIN && errno != EINTR)) {
                return false;
            }
        }
        return false;
    }

private:
    bool Wait(short events, Deadline deadline) {
        pollfd entry{descriptor_, events, 0};
        for (;;) {
            const int ready = poll(&entry, 1, Remaining(deadline));
            if (ready > 0) {
                return true;
            }
            if (ready == 0 || errno != EINTR) {
                return false;
            }
        }
    }

    int descriptor_;
};

// The first step of the authentication: the NUL byte, then the EXTERNAL
// mechanism with the user's id in hexadecimal ASCII. Any line back means
// the daemon answers; "OK" means it would take the connection.
std::string AuthenticationRequest() {
    std::string id = std::to_string(getuid());
    std::string request("\0AUTH EXTERNAL ", 15);
    constexpr std::string_view Digits = "0123456789abcdef";
    for (const unsigned char character : id) {
        request += Digits[character / 16];
        request += Digits[character % 16];
    }
    return request + "\r\n";
}

// The answer's line, taken from the front of received; what follows it
// stays there.
std::optional<std::string> AuthenticationAnswer(Socket& socket, std::string& received, Deadline deadline) {
    constexpr std::string_view LineEnd = "\r\n";
    while (received.find(LineEnd) == std::string::npos) {
        if (received.size() > LargestAnswer || !socket.Receive(received, deadline)) {
            return std::nullopt;
        }
    }
    const std::size_t end = received.find(LineEnd);
    std::string line = received.substr(0, end);
    received.erase(0, end + LineEnd.size());
    return line;
}

// Little-endian, as the messages sent here are; answers may be either.
class Writer {
public:
    void Byte(std::uint8_t value) { data_ += static_cast<char>(value); }
    void Word(std::uint32_t value) {
        Pad(4);
        for (int shift = 0; shift < 32; shift += 8) {
            Byte(static_cast<std::uint8_t>(value >> shift));
        }
    }
    void Pad(std::size_t alignment) { data_.resize(Aligned(data_.size(), alignment), '\0'); }
    void Text(std::string_view text) {
        Word(static_cast<std::uint32_t>(text.size()));
        data_ += text;
        Byte(0);
    }
    // A header field of type type ('s' or 'o'), with its value.
    void Field(std::uint8_t code, char type, std::string_view value) {
        Pad(8);
        Byte(code);
        Byte(1);
        Byte(static_cast<std::uint8_t>(type));
        Byte(0);
        Text(value);
    }
    std::string& Data() { return data_; }

private:
    std::string data_;
};

// A call with no arguments; its header fields and then no body.
std::string Call(std::uint32_t serial, std::uint8_t flags, std::string_view destination, std::string_view path,
                 std::string_view interface, std::string_view member) {
    Writer message;
    message.Byte('l');
    message.Byte(MethodCall);
    message.Byte(flags);
    message.Byte(ProtocolVersion);
    message.Word(0);
    message.Word(serial);
    message.Word(0);
    const std::size_t fieldsStart = message.Data().size();
    message.Field(PathField, 'o', path);
    message.Field(InterfaceField, 's', interface);
    message.Field(MemberField, 's', member);
    message.Field(DestinationField, 's', destination);
    const auto fieldsLength = static_cast<std::uint32_t>(message.Data().size() - fieldsStart);
    for (std::size_t i = 0; i < 4; ++i) {
        message.Data()[FieldsLengthOffset + i] = static_cast<char>(fieldsLength >> (8 * i));
    }
    message.Pad(8);
    return message.Data();
}

// A received message, read as far as needed here.
class Reader {
public:
    explicit Reader(std::string_view data) : data_(data), bigEndian_(!data.empty() && data[0] == 'B') {}

    std::optional<std::uint32_t> Word(std::size_t offset) const {
        if (offset + 4 > data_.size()) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const auto byte = static_cast<std::uint8_t>(data_[offset + (bigEndian_ ? i : 3 - i)]);
            value = (value << 8) | byte;
        }
        return value;
    }

    // The text at offset (length word, bytes); none past the end.
    std::optional<std::string_view> Text(std::size_t offset) const {
        const std::optional<std::uint32_t> length = Word(offset);
        if (!length || offset + 4 + *length >= data_.size()) {
            return std::nullopt;
        }
        return data_.substr(offset + 4, *length);
    }

    // The size of the first whole message, none while it is incomplete.
    std::optional<std::size_t> MessageSize() const {
        const std::optional<std::uint32_t> body = Word(BodyLengthOffset);
        const std::optional<std::uint32_t> fields = Word(FieldsLengthOffset);
        if (!body || !fields) {
            return std::nullopt;
        }
        const std::size_t size = Aligned(FixedHeaderSize + *fields, 8) + *body;
        return size <= data_.size() ? std::optional(size) : std::nullopt;
    }

    // The serial this message answers; none if it answers none.
    std::optional<std::uint32_t> ReplySerial() const {
        const std::size_t end = FixedHeaderSize + Word(FieldsLengthOffset).value_or(0);
        std::size_t offset = FixedHeaderSize;
        while (offset + 4 <= end && offset + 4 <= data_.size()) {
            const auto code = static_cast<std::uint8_t>(data_[offset]);
            const auto signatureLength = static_cast<std::uint8_t>(data_[offset + 1]);
            const std::size_t valueStart = offset + 2 + signatureLength + 1;
            if (signatureLength != 1 || valueStart > data_.size()) {
                return std::nullopt;
            }
            const char type = data_[offset + 2];
            if (code == ReplySerialField && type == 'u') {
                return Word(Aligned(valueStart, 4));
            }
            std::size_t valueEnd = 0;
            if (type == 's' || type == 'o') {
                const std::size_t at = Aligned(valueStart, 4);
                valueEnd = at + 4 + Word(at).value_or(0) + 1;
            } else if (type == 'g') {
                valueEnd =
                    valueStart + 1 + (valueStart < data_.size() ? static_cast<std::uint8_t>(data_[valueStart]) : 0) + 1;
            } else if (type == 'u') {
                valueEnd = Aligned(valueStart, 4) + 4;
            } else {
                return std::nullopt;
            }
            offset = Aligned(valueEnd, 8);
        }
        return std::nullopt;
    }

    std::uint8_t Type() const { return data_.size() > 1 ? static_cast<std::uint8_t>(data_[1]) : 0; }
    std::size_t BodyStart() const { return Aligned(FixedHeaderSize + Word(FieldsLengthOffset).value_or(0), 8); }

private:
    std::string_view data_;
    bool bigEndian_;
};

}  // namespace

std::optional<std::string> UnixSocketOf(std::string_view address) {
    std::size_t start = 0;
    while (start < address.size()) {
        const std::size_t end = std::min(address.find(EntrySeparator, start), address.size());
        std::string_view entry = address.substr(start, end - start);
        start = end + 1;
        if (!entry.starts_with(UnixTransport)) {
            continue;
        }
        entry.remove_prefix(UnixTransport.size());
        std::size_t pairStart = 0;
        while (pairStart < entry.size()) {
            const std::size_t pairEnd = std::min(entry.find(PairSeparator, pairStart), entry.size());
            const std::string_view pair = entry.substr(pairStart, pairEnd - pairStart);
            pairStart = pairEnd + 1;
            if (pair.starts_with(PathKey)) {
                return Unescaped(pair.substr(PathKey.size()));
            }
            if (pair.starts_with(AbstractKey)) {
                const std::optional<std::string> name = Unescaped(pair.substr(AbstractKey.size()));
                return name ? std::optional(std::string(1, '\0') + *name) : std::nullopt;
            }
        }
    }
    return std::nullopt;
}

BusAnswer ProbeBus(std::string_view address, Deadline deadline) {
    const std::optional<std::string> path = UnixSocketOf(address);
    if (!path || path->empty()) {
        return BusAnswer::Unreachable;
    }
    auto [socket, connected] = Socket::Connect(*path);
    if (connected != BusAnswer::Answered) {
        return connected;
    }
    if (!socket.Send(AuthenticationRequest(), deadline)) {
        return BusAnswer::Silent;
    }
    std::string received;
    return AuthenticationAnswer(socket, received, deadline) ? BusAnswer::Answered : BusAnswer::Silent;
}

AccessibilityBusLookup LookUpAccessibilityBus(std::string_view sessionAddress, Deadline deadline) {
    const std::optional<std::string> path = UnixSocketOf(sessionAddress);
    if (!path || path->empty()) {
        return {BusAnswer::Unreachable, std::nullopt};
    }
    auto [socket, connected] = Socket::Connect(*path);
    if (connected != BusAnswer::Answered) {
        return {connected, std::nullopt};
    }
    // The greeting that every bus asks first, and the question, sent
    // together after the authentication; no one is started to answer it.
    const std::string request =
        AuthenticationRequest() + "BEGIN\r\n" + Call(HelloSerial, 0, BusName, BusPath, BusName, "Hello") +
        Call(GetAddressSerial, NoAutoStart, AccessibilityName, AccessibilityPath, AccessibilityName, "GetAddress");
    if (!socket.Send(request, deadline)) {
        return {BusAnswer::Silent, std::nullopt};
    }
    std::string received;
    const std::optional<std::string> accepted = AuthenticationAnswer(socket, received, deadline);
    if (!accepted) {
        return {BusAnswer::Silent, std::nullopt};
    }
    if (!accepted->starts_with("OK")) {
        return {BusAnswer::Unreachable, std::nullopt};
    }
    std::size_t consumed = 0;
    for (;;) {
        const Reader message(std::string_view(received).substr(consumed));
        if (const std::optional<std::size_t> size = message.MessageSize()) {
            if (message.ReplySerial() == GetAddressSerial) {
                if (message.Type() != MethodReturn) {
                    return {BusAnswer::Answered, std::nullopt};
                }
                const std::optional<std::string_view> address = message.Text(message.BodyStart());
                return {BusAnswer::Answered, address ? std::optional(std::string(*address)) : std::nullopt};
            }
            consumed += *size;
            continue;
        }
        if (received.size() - consumed > LargestAnswer || !socket.Receive(received, deadline)) {
            return {BusAnswer::Silent, std::nullopt};
        }
    }
}

}  // namespace orbivane::toolkit
