#pragma once
// Outcome of a logic operation that can fail: a flag and a message the UI can show as it stands.
#include <QString>
#include <optional>
#include <utility>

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
    T& operator*() { return *value; }
    const T* operator->() const { return &*value; }
};
