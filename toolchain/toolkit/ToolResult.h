#pragma once
// Outcome of a tool step that can fail: a flag and a message the tool prints as it stands.
#include <QString>
#include <optional>
#include <utility>

namespace tools {

struct [[nodiscard]] Result {
    bool ok = true;
    QString message;

    static Result success() { return {}; }
    static Result failure(QString why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

template <typename T>
struct [[nodiscard]] ValueResult {
    std::optional<T> value;
    QString message;

    static ValueResult success(T v) { return {std::move(v), {}}; }
    static ValueResult failure(QString why) { return {std::nullopt, std::move(why)}; }
    bool ok() const { return value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& operator*() const { return *value; }
    const T* operator->() const { return &*value; }
};

} // namespace tools
