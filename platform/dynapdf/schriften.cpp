#include "platform/dynapdf/schriften.h"

#include <cairo-ft.h>

#include <mutex>

#include "platform/dynapdf/schriftcache.h"
#include "platform/dynapdf/utf16.h"

namespace dynapdf {

namespace {

// fontconfig's match for a family: its configuration is read only when the cache of earlier
// processes does not have the family or is stale.
Muster passend(const std::string& familie) {
    static std::mutex schutz;
    static Schriftcache cache(schriftcachedatei(), fontconfigumgebung());
    const std::lock_guard<std::mutex> sperre(schutz);
    if (Muster gemerkt = cache.finde(familie)) {
        return gemerkt;
    }
    Muster muster(FcPatternCreate());
    if (!muster) {
        return nullptr;
    }
    const auto* name = reinterpret_cast<const FcChar8*>(familie.c_str());
    if (!FcPatternAddString(muster.get(), FC_FAMILY, name) ||
        !FcPatternAddInteger(muster.get(), FC_WEIGHT, FC_WEIGHT_REGULAR) ||
        !FcPatternAddInteger(muster.get(), FC_SLANT, FC_SLANT_ROMAN)) {
        return nullptr;
    }
    // The configuration's aliases are what maps "Arial" onto a metric-compatible family.
    if (!FcConfigSubstitute(nullptr, muster.get(), FcMatchPattern)) {
        return nullptr;
    }
    FcDefaultSubstitute(muster.get());
    FcResult ergebnis = FcResultNoMatch;
    Muster treffer(FcFontMatch(nullptr, muster.get(), &ergebnis));
    if (!treffer || ergebnis != FcResultMatch) {
        return nullptr;
    }
    cache.merke(familie, treffer.get(), fontconfigquellen());
    return treffer;
}

Schrift aufloesen(const std::string& familie) {
    Muster treffer = passend(familie);
    if (!treffer) {
        return nullptr;
    }
    // cairo keeps its own reference to the pattern and loads the matched file from it.
    Schrift schrift(cairo_ft_font_face_create_for_pattern(treffer.get()));
    if (cairo_font_face_status(schrift.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    return schrift;
}

}  // namespace

Schriften::Treffer Schriften::suche(std::u16string_view familie) {
    for (std::size_t i = 0; i < eintraege_.size(); ++i) {
        if (eintraege_[i].familie == familie) {
            return {static_cast<int32_t>(i + 1), eintraege_[i].schrift.get()};
        }
    }
    if (familie.empty()) {
        return {0, nullptr};
    }
    Schrift schrift = aufloesen(utf8(familie));
    if (!schrift) {
        return {0, nullptr};
    }
    eintraege_.push_back({std::u16string(familie), std::move(schrift)});
    return {static_cast<int32_t>(eintraege_.size()), eintraege_.back().schrift.get()};
}

}  // namespace dynapdf
