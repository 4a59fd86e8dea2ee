#pragma once
#include <memory>
#include <utility>

namespace lumo {

// A value kept on the heap, so that a public header can hold a type it only declares. Copies
// copy the value. Its owner declares its special members in the header and defines them where T
// is complete (= default in the .cpp).
template <class T>
class Boxed {
public:
    Boxed() : value(std::make_unique<T>()) {}
    Boxed(const Boxed& other) : value(std::make_unique<T>(*other.value)) {}
    Boxed(Boxed&&) noexcept = default;
    Boxed& operator=(const Boxed& other) {
        *value = *other.value;
        return *this;
    }
    Boxed& operator=(Boxed&&) noexcept = default;
    ~Boxed() = default;

    T& operator*() const { return *value; }
    T* operator->() const { return value.get(); }

private:
    std::unique_ptr<T> value;
};

}  // namespace lumo
