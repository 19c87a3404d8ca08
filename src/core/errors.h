#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zelvo {

// Every failure the program reports is one of these kinds. The message is all
// the user sees, and it stays English like the rest of the error dialog.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // The kind's name as the user-facing tools print it, e.g. "EOverflow".
    [[nodiscard]] virtual std::string_view kindName() const noexcept = 0;
};

// A field's text is no number: "\"1.5\" is an invalid float".
class EConvertError final : public Error {
public:
    explicit EConvertError(std::string_view text)
        : Error("\"" + std::string(text) + "\" is an invalid float") {}
    [[nodiscard]] std::string_view kindName() const noexcept override { return "EConvertError"; }
};

class EOverflow final : public Error {
public:
    EOverflow() : Error("Floating point overflow") {}
    [[nodiscard]] std::string_view kindName() const noexcept override { return "EOverflow"; }
};

class EInvalidOp final : public Error {
public:
    EInvalidOp() : Error("Invalid floating point operation") {}
    [[nodiscard]] std::string_view kindName() const noexcept override { return "EInvalidOp"; }
};

class EZeroDivide final : public Error {
public:
    EZeroDivide() : Error("Floating point division by zero") {}
    [[nodiscard]] std::string_view kindName() const noexcept override { return "EZeroDivide"; }
};

}  // namespace zelvo
