#pragma once

#include <array>
#include <string_view>

namespace tessaro {

// One of the twelve partners: her display name (the same in both languages)
// and the marker word written under [Win] Girl<n> when she is beaten.
struct Partner {
    std::string_view name;
    std::string_view marker;
};

inline constexpr std::array<Partner, 12> kPartners{{
    {"Anna", "amber"},
    {"Bella", "birch"},
    {"Chloe", "coral"},
    {"Daria", "dune"},
    {"Elena", "ember"},
    {"Freya", "fern"},
    {"Greta", "gale"},
    {"Hana", "heath"},
    {"Iris", "ivy"},
    {"Julia", "jade"},
    {"Kira", "kelp"},
    {"Lola", "lark"},
}};

// Partner girl (1..12).
inline const Partner& partner(int girl) { return kPartners.at(static_cast<std::size_t>(girl - 1)); }

}  // namespace tessaro
