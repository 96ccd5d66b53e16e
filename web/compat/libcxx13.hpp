#pragma once

// emscripten 3.1.6 ships libc++ 13, which lacks a few C++20 library pieces the core uses: floating-point
// to_chars and from_chars, std::bit_cast and the std::ranges algorithms find and any_of. The web build
// includes this header first in every file; a newer libc++ has them and this adds nothing.
#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <system_error>
#include <type_traits>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

namespace std {

namespace terminus_compat {

// The shortest "%g" text that reads back as the same value, as to_chars gives without a format.
template <class T> to_chars_result shortest(char* first, char* last, T value) {
    char buf[64];
    int n = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        n = std::snprintf(buf, sizeof buf, "%.*g", precision, double(value));
        T back = std::is_same_v<T, float> ? T(std::strtof(buf, nullptr)) : T(std::strtod(buf, nullptr));
        if (back == value || value != value) break;
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    std::memcpy(first, buf, size_t(n));
    return {first + n, errc()};
}

template <class T> from_chars_result parse(const char* first, const char* last, T& value) {
    // No leading space or '+', as from_chars takes neither.
    if (first == last || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n')
        return {first, errc::invalid_argument};
    char buf[128];
    size_t n = size_t(last - first) < sizeof buf - 1 ? size_t(last - first) : sizeof buf - 1;
    std::memcpy(buf, first, n);
    buf[n] = '\0';
    char* end = nullptr;
    errno = 0;
    double d = std::is_same_v<T, float> ? double(std::strtof(buf, &end)) : std::strtod(buf, &end);
    if (end == buf) return {first, errc::invalid_argument};
    const char* stop = first + (end - buf);
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = T(d);
    return {stop, errc()};
}

} // namespace terminus_compat

inline to_chars_result to_chars(char* first, char* last, float value) {
    return terminus_compat::shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return terminus_compat::shortest(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return terminus_compat::parse(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return terminus_compat::parse(first, last, value);
}

#if !defined(__cpp_lib_bit_cast)
template <class To, class From> constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}
#endif

namespace ranges {
struct terminus_find_fn {
    template <class Range, class T> constexpr auto operator()(Range&& r, const T& value) const {
        return std::find(std::begin(r), std::end(r), value);
    }
};
struct terminus_any_of_fn {
    template <class Range, class Pred> constexpr bool operator()(Range&& r, Pred pred) const {
        return std::any_of(std::begin(r), std::end(r), pred);
    }
};
inline constexpr terminus_find_fn find{};
inline constexpr terminus_any_of_fn any_of{};
} // namespace ranges

} // namespace std

#endif
