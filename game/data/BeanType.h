#pragma once
// What the table reader knows of a row class: its name and its setters by name, each taking the value
// kind of one column type. Columns are bound to setters purely by name ("Set" + UpperFirst(column)).
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "game/data/CellValue.h"

namespace excel2db_read::excel2db {

template <class T>
class BeanType {
public:
    // One alternative per value kind, in CellKind order from Int on.
    using Method = std::variant<void (T::*)(std::int32_t), void (T::*)(float), void (T::*)(std::int64_t),
                                void (T::*)(std::string), void (T::*)(std::vector<std::string>),
                                void (T::*)(std::vector<std::int32_t>), void (T::*)(std::vector<float>),
                                void (T::*)(std::vector<std::int64_t>), void (T::*)(std::vector<double>)>;

    struct Setter {
        std::string_view name;
        Method method;
        CellKind Kind() const { return static_cast<CellKind>(method.index() + 1); }
    };

    BeanType(std::string_view name, std::vector<Setter> setters) : name_(name), setters_(std::move(setters)) {}

    std::string_view GetName() const { return name_; }
    const std::vector<Setter>& GetSetters() const { return setters_; }

    const Setter* FindSetter(std::string_view setterName) const {
        const auto found =
            std::find_if(setters_.begin(), setters_.end(), [&](const Setter& s) { return s.name == setterName; });
        return found == setters_.end() ? nullptr : &*found;
    }

    // Whether a setter takes the cells of a column of this kind. A column without a value (an unknown
    // type code) fits every setter, which then gets the zero or empty value of its type.
    static bool Accepts(const Setter& setter, CellKind column) { return column == CellKind::None || column == setter.Kind(); }

    // Calls the setter with the cell; a cell of another kind than the setter takes gives its empty value.
    static void Apply(T& row, const Setter& setter, const CellValue& cell) {
        std::visit(
            [&](auto method) {
                using Arg = std::decay_t<typename MethodArgument<decltype(method)>::type>;
                if (const Arg* value = std::get_if<Arg>(&cell)) {
                    (row.*method)(*value);
                } else {
                    (row.*method)(Arg{});
                }
            },
            setter.method);
    }

private:
    template <class M>
    struct MethodArgument;
    template <class A>
    struct MethodArgument<void (T::*)(A)> {
        using type = A;
    };

    std::string_view name_;
    std::vector<Setter> setters_;
};

}  // namespace excel2db_read::excel2db
