#include "platform/dynapdf/schriften.h"

#include <mutex>
#include <utility>

#include "platform/dynapdf/gesicht.h"
#include "platform/dynapdf/schriftcache.h"
#include "platform/dynapdf/utf16.h"

namespace dynapdf {

namespace {

// fontconfig's match for a family: its configuration is read only when the cache of earlier
// processes does not have the family or is stale. A match from the cache comes with the face
// that was opened to check its file.
Muster passend(const std::string& familie, Schrift& gesicht) {
    static std::mutex schutz;
    static Schriftcache cache(schriftcachedatei(), fontconfigumgebung());
    const std::lock_guard<std::mutex> sperre(schutz);
    if (Muster gemerkt = cache.finde(familie, &gesicht)) {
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
    Schrift gesicht;
    const Muster treffer = passend(familie, gesicht);
    if (!treffer) {
        return nullptr;
    }
    return gesicht ? std::move(gesicht) : oeffnegesicht(treffer.get());
}

// The faces this thread has opened, kept for the documents it makes after: cairo keeps what it
// learnt of their glyphs with them. Faces are never shared between threads, so threads that
// lay out invoices side by side never wait for each other's glyphs.
std::vector<std::pair<std::u16string, Schrift>>& gesichterdesthreads() {
    thread_local std::vector<std::pair<std::u16string, Schrift>> gesichter;
    return gesichter;
}

Schrift verweis(cairo_font_face_t* schrift) {
    return Schrift(cairo_font_face_reference(schrift));
}

}  // namespace

cairo_font_face_t* Schriften::Familie::gesicht() {
    if (schrift_) {
        return schrift_.get();
    }
    auto& gesichter = gesichterdesthreads();
    for (const auto& [name, gesicht] : gesichter) {
        if (name == name_) {
            schrift_ = verweis(gesicht.get());
            return schrift_.get();
        }
    }
    Schrift schrift = aufloesen(utf8(name_));
    if (!schrift) {
        return nullptr;
    }
    gesichter.emplace_back(name_, verweis(schrift.get()));
    schrift_ = std::move(schrift);
    return schrift_.get();
}

Schriften::Treffer Schriften::suche(std::u16string_view familie) {
    for (std::size_t i = 0; i < eintraege_.size(); ++i) {
        if (eintraege_[i]->name() == familie) {
            return {static_cast<int32_t>(i + 1), eintraege_[i].get()};
        }
    }
    if (familie.empty()) {
        return {0, nullptr};
    }
    eintraege_.push_back(std::make_unique<Familie>(std::u16string(familie)));
    return {static_cast<int32_t>(eintraege_.size()), eintraege_.back().get()};
}

}  // namespace dynapdf
