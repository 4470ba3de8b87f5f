// The faces a family resolves to: kept per thread across the documents it makes, never shared
// between threads, and usable after the thread that opened another one has ended.

#include <cairo.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/dynapdf/schriften.h"
#include "platform/dynapdf/zeiger.h"

namespace dynapdf {
namespace {

// How far a face's text advances at 10 pt; 0 when cairo cannot draw with it.
double vorschub(cairo_font_face_t* schrift) {
    Flaeche flaeche(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8));
    Zeichner zeichner(cairo_create(flaeche.get()));
    cairo_set_font_face(zeichner.get(), schrift);
    cairo_set_font_size(zeichner.get(), 10);
    cairo_text_extents_t masse{};
    cairo_text_extents(zeichner.get(), "Rechnung", &masse);
    return cairo_status(zeichner.get()) == CAIRO_STATUS_SUCCESS ? masse.x_advance : 0;
}

TEST(Schriften, EinGesichtJeThreadUeberDieDokumenteHinweg) {
    cairo_font_face_t* erstes = nullptr;
    {
        Schriften eins;
        const Schriften::Treffer arial = eins.suche(u"Arial");
        ASSERT_EQ(arial.nummer, 1);
        erstes = arial.familie->gesicht();
        ASSERT_NE(erstes, nullptr);
    }
    Schriften zweites;
    EXPECT_EQ(zweites.suche(u"Courier").nummer, 1);
    const Schriften::Treffer wieder = zweites.suche(u"Arial");
    EXPECT_EQ(wieder.nummer, 2);
    EXPECT_EQ(zweites.suche(u"Courier").nummer, 1);
    // The same thread's next document draws with the face it opened before.
    EXPECT_EQ(wieder.familie->gesicht(), erstes);

    cairo_font_face_t* anderes = nullptr;
    double anderesbreite = 0;
    std::thread([&] {
        Schriften dort;
        anderes = dort.suche(u"Arial").familie->gesicht();
        anderesbreite = vorschub(anderes);
    }).join();
    EXPECT_NE(anderes, wieder.familie->gesicht());
    // Same file, same widths; and this thread's face outlives the other thread's.
    const double breite = vorschub(wieder.familie->gesicht());
    EXPECT_GT(breite, 0);
    EXPECT_DOUBLE_EQ(anderesbreite, breite);
    EXPECT_EQ(zweites.suche(u"").nummer, 0);
    EXPECT_EQ(zweites.suche(u"").familie, nullptr);
}

}  // namespace
}  // namespace dynapdf
