// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace zelvo {

// Every failure the program reports is one of these kinds. The message is all
// the user sees, and it stays English like the rest of the error dialog.
class Error : public std::exception {
public:
    explicit Error(std::string message) : message_(std::move(message)) {}

    // The whole message: it may quote typed text, NUL bytes included, which
    // what() would cut short.
    [[nodiscard]] std::string_view message() const noexcept { return message_; }
    [[nodiscard]] const char* what() const noexcept override { return message_.c_str(); }
    // The kind's name as the user-facing tools print it, e.g. "EOverflow".
    [[nodiscard]] virtual std::string_view kindName() const noexcept = 0;

private:
    std::string message_;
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
