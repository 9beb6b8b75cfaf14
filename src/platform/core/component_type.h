// The cheap type test for components. Every type that code asks about (a component class, a
// base such as Collider or Graphic, an interface such as DamageReceiver) gets a small number
// the first time it is asked about; every concrete component class gets a record when its
// first instance is added. The record remembers, per number, whether its class is of that
// type and where that part of the object lies, so a test is one table read. The language's
// own cast runs once per class and type asked, never per test: across libraries it compares
// type names as strings at every level, and it once cost half of every frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {
int NextAskedType();
}

// The number of a type asked about; numbers are dense, from 0, in the order first asked.
template <class T>
int AskedType() {
    static const int number = detail::NextAskedType();
    return number;
}

// One concrete component class: what it is known to be, per asked type.
class ComponentClass {
public:
    static constexpr std::ptrdiff_t kNot = PTRDIFF_MIN;          // not of that type
    static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN + 1;  // not yet asked

    // Where the asked type's part lies from the start of the Component part, or kNot/kUnknown.
    std::ptrdiff_t Offset(int asked) const {
        return static_cast<size_t>(asked) < offsets_.size() ? offsets_[asked] : kUnknown;
    }
    void Learn(int asked, std::ptrdiff_t offset);

private:
    std::vector<std::ptrdiff_t> offsets_;
};

// The record of the concrete class T (the type given to AddComponent).
template <class T>
ComponentClass& ClassOf() {
    static ComponentClass record;
    return record;
}

}  // namespace engine
