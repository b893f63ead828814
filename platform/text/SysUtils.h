// Strings and exceptions of the platform layer.
//
// Texts are UTF-16 strings, as the window system's controls hold them. Every error the
// layer raises derives from Exception; EAbort is the silent kind that the default
// exception display drops.
#pragma once

#include <exception>
#include <string>
#include <string_view>

using String = std::u16string;
using StringView = std::u16string_view;

// UTF-8 <-> UTF-16, for messages that leave the program (stderr) and for tests.
std::string ToUtf8(StringView text);
String FromUtf8(std::string_view text);

class Exception : public std::exception {
public:
    explicit Exception(String message);
    ~Exception() override;

    const String& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    String message_;
    std::string utf8_;
};

// Dropped by the default exception display without a word.
class EAbort : public Exception {
public:
    using Exception::Exception;
};

// A text that is not a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A picture record or picture file that cannot be read.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// A stored record that ends early or lies about its lengths.
class EReadError : public Exception {
public:
    using Exception::Exception;
};
