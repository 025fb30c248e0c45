#pragma once

// Generated sequences whose shrinking can leave a step out. RapidCheck shrinks a sequence of a
// fixed number of steps one step at a time in place and never removes one, so a failing case kept
// every step before its failure, most of them beside the point. Here each step's first shrink is
// to be left out, and the steps left out are gone from the sequence that runs and is printed.

#include <rapidcheck.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace GeneratedSteps {

template <typename T> struct Maybe
{
    bool taken = true;
    T step {};
};

// count steps of step, each of which may be left out as the case shrinks.
template <typename T> rc::Gen<std::vector<T>> leavingOut(std::size_t count, rc::Gen<T> step)
{
    const rc::Gen<Maybe<T>> each = [step](const rc::Random& random, int size) {
        const rc::Shrinkable<Maybe<T>> taken = rc::shrinkable::map(step(random, size), [](T s) {
            return Maybe<T> {true, std::move(s)};
        });
        Maybe<T> left = taken.value();
        left.taken = false;
        return rc::shrinkable::just(
            taken.value(), rc::seq::concat(rc::seq::just(rc::shrinkable::just(std::move(left))), taken.shrinks()));
    };
    return rc::gen::map(rc::gen::container<std::vector<Maybe<T>>>(count, each), [](const std::vector<Maybe<T>>& all) {
        std::vector<T> kept;
        for (const Maybe<T>& s : all) {
            if (s.taken)
                kept.push_back(s.step);
        }
        return kept;
    });
}

// A number of steps from least to most, as every case starts, shrinking towards one: a case cut
// after its failing step fails the same.
inline rc::Gen<int> count(int least, int most)
{
    return [least, most](const rc::Random& random, int) {
        const int n = least + int(rc::Random(random).next() % uint64_t(most - least + 1));
        return rc::shrinkable::shrinkRecur(n, [](int x) { return rc::shrink::towards(x, 1); });
    };
}

} // namespace GeneratedSteps
