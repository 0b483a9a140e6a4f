// Pictures of the X screen and what the real-window test looks for in them: where
// something is drawn, and whether a text is drawn the way the font draws it.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <chrono>
#include <functional>

// The whole screen of the X server this process is connected to (QGuiApplication on
// xcb), as 32-bit RGB.
QImage GrabScreen();

// Grabs the screen until `ready` holds for a grab and two grabs in a row are equal
// (the program has finished painting), at most `timeout`. Returns the last grab;
// `settled` tells whether it got there.
QImage GrabSettledScreen(const std::function<bool(const QImage&)>& ready, std::chrono::milliseconds timeout,
                         bool* settled);

// The smallest rectangle holding every pixel for which `select` is true (empty if none).
QRect BoundingBox(const QImage& image, const std::function<bool(QRgb)>& select);

// `text` drawn as a left-aligned, top-aligned label draws it: in `ink` on
// `background`, with its top-left corner `margin` pixels in from the picture's.
QImage RenderText(const QString& text, const QFont& font, QColor ink, QColor background, int margin);
// The same, but every character drawn as the font's missing-glyph shape: what the
// text looks like when the font lacks its characters.
QImage RenderMissingGlyphs(const QString& text, const QFont& font, QColor ink, QColor background, int margin);

// How well a rendered picture matches the screen at its best place.
struct ImageMatch {
  QPoint topLeft;         // on the screen
  int inkPixels = 0;      // pixels that are ink in the picture or on the screen there
  int mismatched = 0;     // of those, the ones that differ by more than the tolerance
  double Mismatch() const { return inkPixels ? double(mismatched) / inkPixels : 1.0; }
};

// Slides `picture` over every place inside `searchArea` of `screen` and returns the
// best. A pixel is ink when it differs from `background` by more than `tolerance` in
// some channel, and mismatched when picture and screen differ by more than it.
ImageMatch FindPicture(const QImage& screen, const QImage& picture, const QRect& searchArea, QColor background,
                       int tolerance);
