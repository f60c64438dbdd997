#pragma once

// The std::ranges algorithms that the libraries call, for a standard
// library that has the ranges' concepts and accessors but not yet their
// algorithms (libc++ 13, emscripten 3.1.6's). Force-included by the web
// build only; a library that has them defines __cpp_lib_ranges and sees
// nothing here. Each takes a range (an lvalue or a borrowed one), an
// optional projection (a member pointer or a callable) and, where the
// standard has one, a comparison; each returns what the standard's does,
// an iterator into the range for the searches.

#include <version>

#if !defined(__cpp_lib_ranges)

#include <functional>
#include <iterator>
#include <ranges>
#include <utility>

// NOLINTBEGIN(cert-dcl58-cpp): the names are the standard's own, missing from this library.
namespace std::ranges {
namespace web_shim {

struct FindIf {
    template <typename Range, typename Predicate, typename Projection = std::identity>
    constexpr auto operator()(Range&& range, Predicate predicate, Projection projection = {}) const {
        auto it = std::ranges::begin(range);
        const auto end = std::ranges::end(range);
        for (; it != end; ++it) {
            if (std::invoke(predicate, std::invoke(projection, *it))) {
                break;
            }
        }
        return it;
    }
};

struct Find {
    template <typename Range, typename Value, typename Projection = std::identity>
    constexpr auto operator()(Range&& range, const Value& value, Projection projection = {}) const {
        return FindIf{}(
            range, [&value](const auto& item) { return item == value; }, projection);
    }
};

struct CountIf {
    template <typename Range, typename Predicate, typename Projection = std::identity>
    constexpr auto operator()(Range&& range, Predicate predicate, Projection projection = {}) const {
        std::ranges::range_difference_t<Range> count = 0;
        for (auto&& item : range) {
            if (std::invoke(predicate, std::invoke(projection, item))) {
                ++count;
            }
        }
        return count;
    }
};

struct Count {
    template <typename Range, typename Value, typename Projection = std::identity>
    constexpr auto operator()(Range&& range, const Value& value, Projection projection = {}) const {
        return CountIf{}(
            range, [&value](const auto& item) { return item == value; }, projection);
    }
};

struct AnyOf {
    template <typename Range, typename Predicate, typename Projection = std::identity>
    constexpr bool operator()(Range&& range, Predicate predicate, Projection projection = {}) const {
        return FindIf{}(range, predicate, projection) != std::ranges::end(range);
    }
};

struct AllOf {
    template <typename Range, typename Predicate, typename Projection = std::identity>
    constexpr bool operator()(Range&& range, Predicate predicate, Projection projection = {}) const {
        return !AnyOf{}(range, std::not_fn(predicate), projection);
    }
};

struct NoneOf {
    template <typename Range, typename Predicate, typename Projection = std::identity>
    constexpr bool operator()(Range&& range, Predicate predicate, Projection projection = {}) const {
        return !AnyOf{}(range, predicate, projection);
    }
};

// The first element for which the predicate is false, in a range
// partitioned by it: a binary search.
struct PartitionPoint {
    template <typename Range, typename Predicate, typename Projection = std::identity>
    constexpr auto operator()(Range&& range, Predicate predicate, Projection projection = {}) const {
        auto first = std::ranges::begin(range);
        auto length = std::distance(first, std::ranges::end(range));
        while (length > 0) {
            const auto half = length / 2;
            auto middle = std::next(first, half);
            if (std::invoke(predicate, std::invoke(projection, *middle))) {
                first = std::next(middle);
                length -= half + 1;
            } else {
                length = half;
            }
        }
        return first;
    }
};

struct UpperBound {
    template <typename Range, typename Value, typename Compare = std::ranges::less, typename Projection = std::identity>
    constexpr auto operator()(Range&& range, const Value& value, Compare compare = {},
                              Projection projection = {}) const {
        return PartitionPoint{}(
            range, [&](const auto& item) { return !std::invoke(compare, value, item); }, projection);
    }
};

struct Transform {
    template <typename Range, typename Output, typename Operation, typename Projection = std::identity>
    constexpr auto operator()(Range&& range, Output output, Operation operation, Projection projection = {}) const {
        for (auto&& item : range) {
            *output = std::invoke(operation, std::invoke(projection, item));
            ++output;
        }
        return output;
    }
};

struct Replace {
    template <typename Range, typename Old, typename New, typename Projection = std::identity>
    constexpr auto operator()(Range&& range, const Old& old, const New& replacement, Projection projection = {}) const {
        auto it = std::ranges::begin(range);
        const auto end = std::ranges::end(range);
        for (; it != end; ++it) {
            if (std::invoke(projection, *it) == old) {
                *it = replacement;
            }
        }
        return it;
    }
};

// The least element of a non-empty range, the first of equals.
struct Min {
    template <typename Range, typename Compare = std::ranges::less, typename Projection = std::identity>
    constexpr auto operator()(Range&& range, Compare compare = {}, Projection projection = {}) const {
        auto least = std::ranges::begin(range);
        for (auto it = least; it != std::ranges::end(range); ++it) {
            if (std::invoke(compare, std::invoke(projection, *it), std::invoke(projection, *least))) {
                least = it;
            }
        }
        return std::ranges::range_value_t<Range>(*least);
    }
};

}  // namespace web_shim

inline constexpr web_shim::Find find{};
inline constexpr web_shim::FindIf find_if{};
inline constexpr web_shim::Count count{};
inline constexpr web_shim::CountIf count_if{};
inline constexpr web_shim::AllOf all_of{};
inline constexpr web_shim::AnyOf any_of{};
inline constexpr web_shim::NoneOf none_of{};
inline constexpr web_shim::PartitionPoint partition_point{};
inline constexpr web_shim::UpperBound upper_bound{};
inline constexpr web_shim::Transform transform{};
inline constexpr web_shim::Replace replace{};
inline constexpr web_shim::Min min{};

}  // namespace std::ranges
// NOLINTEND(cert-dcl58-cpp)

#endif
