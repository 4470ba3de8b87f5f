#pragma once
// The fonts of one library instance. Every placement sets its font again, so a family is
// looked up by name once per instance and its face kept; the face itself is resolved through
// fontconfig and opened only when the first text is written in the family, so a family that
// a document sets but never writes in ("Courier", which the program sets at every start)
// costs nothing.

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dynapdf/zeiger.h"

namespace dynapdf {

class Schriften {
  public:
    // One family of the instance.
    class Familie {
      public:
        explicit Familie(std::u16string name) : name_(std::move(name)) {}
        const std::u16string& name() const { return name_; }
        // Its regular face ("Arial" resolves to whatever fontconfig substitutes for it),
        // resolved on the first call and kept; null when fontconfig offers no font at all
        // (asked again on the next call).
        cairo_font_face_t* gesicht();

      private:
        std::u16string name_;
        Schrift schrift_;
    };

    struct Treffer {
        int32_t nummer;    // 1 and up, stable for the instance's lifetime
        Familie* familie;  // lives as long as the instance's Schriften
    };

    // The family of that name, numbered in the order of first use; nummer 0 (and no family)
    // when the name is empty. Nothing is resolved yet.
    Treffer suche(std::u16string_view familie);

  private:
    std::vector<std::unique_ptr<Familie>> eintraege_;
};

}  // namespace dynapdf
