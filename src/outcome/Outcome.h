// What an operation that can fail gives back: its value, or a Failure that says why in words a
// user can read. The user's own cancel is a Failure of its own kind, never a message compared
// by its text. Plain C++ (no Qt), so every layer from the platform up uses the same type.
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace veltrona {

class Failure {
public:
    // A fault, in plain words; a technical detail may follow after a colon. path names the file
    // concerned (its bytes, as the system gave them), or is empty.
    static Failure Error(std::string reason, std::string path = {}) {
        return Failure(false, std::move(reason), std::move(path));
    }
    // The user stopped the operation; nothing to report.
    static Failure Cancelled() { return Failure(true, {}, {}); }

    bool cancelled() const { return m_cancelled; }
    const std::string& reason() const { return m_reason; }
    const std::string& path() const { return m_path; }

    // The same failure with the file it concerns named, unless one is named already.
    Failure about(std::string path) && {
        if (m_path.empty())
            m_path = std::move(path);
        return std::move(*this);
    }

private:
    Failure(bool cancelled, std::string reason, std::string path)
        : m_cancelled(cancelled), m_reason(std::move(reason)), m_path(std::move(path)) {}

    bool m_cancelled;
    std::string m_reason;
    std::string m_path;
};

template <class T> class [[nodiscard]] Outcome {
public:
    Outcome(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Outcome(Failure failure) : m_state(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & {
        assert(ok());
        return std::get<0>(m_state);
    }
    const T& value() const& {
        assert(ok());
        return std::get<0>(m_state);
    }
    T&& value() && {
        assert(ok());
        return std::get<0>(std::move(m_state));
    }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const Failure& failure() const {
        assert(!ok());
        return std::get<1>(m_state);
    }
    Failure&& takeFailure() && {
        assert(!ok());
        return std::get<1>(std::move(m_state));
    }

private:
    std::variant<T, Failure> m_state;
};

// The outcome of an operation that gives nothing back but success.
template <> class [[nodiscard]] Outcome<void> {
public:
    Outcome() = default;
    Outcome(Failure failure) : m_failure(std::move(failure)), m_failed(true) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }

    const Failure& failure() const {
        assert(!ok());
        return m_failure;
    }
    Failure&& takeFailure() && {
        assert(!ok());
        return std::move(m_failure);
    }

private:
    Failure m_failure = Failure::Error({});
    bool m_failed = false;
};

using Done = Outcome<void>;

} // namespace veltrona
