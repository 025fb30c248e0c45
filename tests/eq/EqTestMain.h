#pragma once

// One binary runs every EQ test class; each file registers its class with EQ_TEST(Class).
#include <QObject>
#include <functional>
#include <vector>

namespace eqtest {
using Factory = std::function<QObject*()>;
inline std::vector<Factory>& registry()
{
    static std::vector<Factory> list;
    return list;
}
struct Registrar
{
    explicit Registrar(Factory f) { registry().push_back(std::move(f)); }
};
} // namespace eqtest

#define EQ_TEST(Class) static const eqtest::Registrar Class##Registrar([] { return new Class; });
