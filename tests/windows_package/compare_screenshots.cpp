// Compares the Windows program's window with the Linux program's, control by
// control, from the two screenshots after the same best plan (wages 5000):
//   compare_screenshots LINUX.ppm WINDOWS.ppm CLIENT_LEFT CLIENT_TOP [NAME]
// LINUX.ppm is the Linux window's client area, WINDOWS.ppm the whole Windows
// window with its client area at (CLIENT_LEFT, CLIENT_TOP). Both come from the
// same layout table in dialog units, 2 pixels a unit either way in both (8 x 16
// base units). For every visible control of the calculator window it checks:
//   - the place: the same client size; the frames of edits, buttons and group boxes
//     on the control's edges in both (the group box's top edge is the toolkits' own:
//     Windows runs it through the middle of the title, Qt below it);
//   - the text: the ink of its characters at the same place and of the same width
//     (within a few pixels: Windows puts an edit's text at the top, Qt in the
//     middle), and for labels and titles the same run of glyphs and gaps;
//   - the red: behind the best plan's annual tax, under its characters only, in both.
// Prints one line per control, and each fault; exit status 1 when there is one.
// NAME ("Windows" unless given) names the second picture in the faults: the web
// page's window is compared the same way.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "resources/resource.h"

namespace {

constexpr int kPixelsPerUnit = 2;
// How far the two may differ, in pixels, where each toolkit draws in its own way:
constexpr int kTextShiftX = 3;       // a label's text aside
constexpr int kFieldTextShiftX = 6;  // an edit's or button's text aside (their margins differ)
constexpr int kGroupTitleShiftX = 8; // a group box's title aside (Windows insets it further)
constexpr int kTextShiftY = 5;       // any text up or down (edit texts: top against middle)
constexpr int kTextWidth = 4;        // the width of a text's ink (the same characters)
constexpr double kSameColumns = 0.7; // labels: share of ink columns matched (see ColumnsAlike)

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* At(int x, int y) const { return &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3]; }
};

std::optional<Image> ReadPpm(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  Image image;
  int maximum = 0;
  if (!(in >> magic >> image.width >> image.height >> maximum) || magic != "P6" || maximum != 255) return std::nullopt;
  in.get();
  image.rgb.resize(std::size_t(image.width) * std::size_t(image.height) * 3);
  if (!in.read(reinterpret_cast<char*>(image.rgb.data()), std::streamsize(image.rgb.size()))) return std::nullopt;
  return image;
}

Image Crop(const Image& from, int left, int top, int width, int height) {
  Image out{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = from.At(left + x, top + y);
      out.rgb.insert(out.rgb.end(), p, p + 3);
    }
  return out;
}

bool IsRed(const unsigned char* p) { return p[0] >= 200 && p[1] <= 60 && p[2] <= 60; }
// The characters' ink: dark, or the red of the hint.
bool IsInk(const unsigned char* p) {
  return 299 * p[0] + 587 * p[1] + 114 * p[2] < 140 * 1000 || (p[0] >= 150 && p[1] < 100 && p[2] < 100);
}

struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
  bool Empty() const { return right < left; }
  int Width() const { return right - left + 1; }
};

struct Region {
  int left, top, width, height;
};

Box Bounds(const Image& image, Region r, bool (*match)(const unsigned char*)) {
  Box box{r.left + r.width, r.top + r.height, -1, -1};
  for (int y = std::max(0, r.top); y < std::min(image.height, r.top + r.height); ++y)
    for (int x = std::max(0, r.left); x < std::min(image.width, r.left + r.width); ++x)
      if (match(image.At(x, y))) {
        box.left = std::min(box.left, x), box.right = std::max(box.right, x);
        box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
      }
  return box;
}

// How alike two texts' ink is, from the columns that carry ink, the boxes' left
// edges put together: the share of ink columns of either that have an ink column
// of the other within a pixel. The two toolkits rasterise the same font each in
// its own way (Wine takes the font's hand-made bitmaps at this size, Qt its
// outlines), so glyph shapes differ in single pixels; the run of glyphs and gaps
// along the line is the same for the same text.
double ColumnsAlike(const Image& a, Box ba, const Image& b, Box bb) {
  auto columns = [](const Image& image, Box box) {
    std::vector<bool> inked(std::size_t(box.Width()), false);
    for (int x = box.left; x <= box.right; ++x)
      for (int y = box.top; y <= box.bottom && !inked[std::size_t(x - box.left)]; ++y)
        inked[std::size_t(x - box.left)] = IsInk(image.At(x, y));
    return inked;
  };
  const std::vector<bool> ca = columns(a, ba), cb = columns(b, bb);
  auto near = [](const std::vector<bool>& from, const std::vector<bool>& to) {
    int total = 0, found = 0;
    for (std::size_t i = 0; i < from.size(); ++i) {
      if (!from[i]) continue;
      ++total;
      for (std::size_t j = i ? i - 1 : 0; j <= i + 1 && j < to.size(); ++j)
        if (to[j]) {
          ++found;
          break;
        }
    }
    return total ? double(found) / total : 1.0;
  };
  return std::min(near(ca, cb), near(cb, ca));
}

// The dialog's face colour, the background of labels and group boxes.
bool IsFace(const unsigned char* p, const unsigned char* face) {
  return std::abs(p[0] - face[0]) + std::abs(p[1] - face[1]) + std::abs(p[2] - face[2]) <= 24;
}

// A frame line along one edge: the column (or row) within the tolerance of `at`
// where most pixels between `from` and `to` are not the face colour.
std::optional<int> FrameLine(const Image& image, bool vertical, int at, int from, int to) {
  const unsigned char* face = image.At(2, 2);
  for (int offset : {0, -1, 1, -2, 2}) {
    const int line = at + offset;
    int marked = 0, count = 0;
    for (int i = from; i < to; ++i) {
      const int x = vertical ? line : i, y = vertical ? i : line;
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      ++count;
      marked += !IsFace(image.At(x, y), face);
    }
    if (count && marked * 10 >= count * 8) return line;  // within 2 pixels of the edge
  }
  return std::nullopt;
}

const char* other = "Windows";  // the second picture's name in the faults
int faults = 0;
void Fault(const std::string& what) {
  ++faults;
  std::printf("FAULT: %s\n", what.c_str());
}

std::string Name(const ControlTemplate& c) {
  static const char* const kinds[] = {"label", "icon", "group", "edit", "button", "button"};
  return std::string(kinds[int(c.kind)]) + (c.id > 0 ? " " + std::to_string(c.id) : "") +
         (*c.text ? std::string(" \"") + c.text + "\"" : "");
}

void CompareFrames(const ControlTemplate& c, const Image& linux, const Image& windows, Region r) {
  const bool group = c.kind == ControlKind::GroupBox;
  struct Edge {
    const char* name;
    bool vertical;
    int at, from, to;
  };
  const int right = r.left + r.width - 1, bottom = r.top + r.height - 1;
  std::vector<Edge> edges = {
      {"left", true, r.left, r.top + 20, bottom - 2},
      {"right", true, right, r.top + 20, bottom - 2},
      {"bottom", false, bottom, r.left + 4, right - 4},
  };
  if (!group) {
    edges[0].from = edges[1].from = r.top + 3;
    edges.push_back({"top", false, r.top, r.left + 4, right - 4});
  }
  for (const Edge& e : edges) {
    const std::optional<int> l = FrameLine(linux, e.vertical, e.at, e.from, e.to);
    const std::optional<int> w = FrameLine(windows, e.vertical, e.at, e.from, e.to);
    if (!l || !w)
      Fault(Name(c) + ": no " + e.name + " frame within 2 px of " + std::to_string(e.at) + " px on " +
            (!l ? "Linux" : other));
  }
}

void CompareText(const ControlTemplate& c, const Image& linux, const Image& windows, Region r, int shiftX,
                 bool sameColumns, std::string* line) {
  const Box l = Bounds(linux, r, IsInk), w = Bounds(windows, r, IsInk);
  if (l.Empty() && w.Empty()) return;
  if (l.Empty() || w.Empty()) {
    Fault(Name(c) + ": text drawn on " + (l.Empty() ? other : "Linux") + " only");
    return;
  }
  const int dx = w.left - l.left, dy = w.top - l.top;
  const double shape = ColumnsAlike(linux, l, windows, w);
  char text[96];
  std::snprintf(text, sizeof text, "  text %3d x %2d px, moved %+d,%+d px, %3.0f %% alike", l.Width(),
                l.bottom - l.top + 1, dx, dy, 100 * shape);
  *line += text;
  if (std::abs(dx) > shiftX || std::abs(dy) > kTextShiftY)
    Fault(Name(c) + ": text moved " + std::to_string(dx) + "," + std::to_string(dy) + " px");
  if (std::abs(w.Width() - l.Width()) > kTextWidth)
    Fault(Name(c) + ": text " + std::to_string(w.Width()) + " px wide on Windows, " + std::to_string(l.Width()) +
          " on Linux");
  if (sameColumns && shape < kSameColumns) Fault(Name(c) + ": text not of the same characters");
}

void CompareRed(const ControlTemplate& c, const Image& linux, const Image& windows, Region r) {
  const Region inside{r.left + 2, r.top + 2, r.width - 4, r.height - 4};
  for (const Image* image : {&linux, &windows}) {
    const char* where = image == &linux ? "Linux" : other;
    const Box red = Bounds(*image, inside, IsRed);
    if (red.Empty()) {
      Fault(Name(c) + ": no red on " + where);
      continue;
    }
    // Behind the characters only: the red ends where the text ends, well before
    // the field does.
    if (red.Width() > inside.width * 3 / 4) Fault(Name(c) + ": red across the field on " + std::string(where));
  }
  const Box l = Bounds(linux, inside, IsRed), w = Bounds(windows, inside, IsRed);
  if (!l.Empty() && !w.Empty() && (std::abs(l.left - w.left) > kFieldTextShiftX || std::abs(l.Width() - w.Width()) > kTextWidth))
    Fault(Name(c) + ": the red differs: " + std::to_string(l.Width()) + " px from " + std::to_string(l.left) +
          " on Linux, " + std::to_string(w.Width()) + " px from " + std::to_string(w.left) + " on " + other);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::fprintf(stderr, "usage: compare_screenshots LINUX.ppm WINDOWS.ppm CLIENT_LEFT CLIENT_TOP [NAME]\n");
    return 2;
  }
  if (argc == 6) other = argv[5];
  const std::optional<Image> linux = ReadPpm(argv[1]), whole = ReadPpm(argv[2]);
  if (!linux || !whole) {
    std::printf("FAULT: cannot read %s\n", !linux ? argv[1] : argv[2]);
    return 1;
  }
  const DialogTemplate* dialog = FindDialogTemplate(IDD_PAYPLAN_DIALOG);
  const int width = dialog->cx * kPixelsPerUnit, height = dialog->cy * kPixelsPerUnit;
  const int left = std::atoi(argv[3]), top = std::atoi(argv[4]);
  if (linux->width != width || linux->height != height || left + width > whole->width || top + height > whole->height) {
    std::printf("FAULT: client areas of %d x %d (Linux) and %d x %d at %d,%d (%s), not %d x %d\n", linux->width,
                linux->height, whole->width - left, whole->height - top, left, top, other, width, height);
    return 1;
  }
  const Image windows = Crop(*whole, left, top, width, height);

  for (const ControlTemplate& c : dialog->controls) {
    if (!(c.style & kVisible) || c.kind == ControlKind::Icon) continue;
    const Region r{c.x * kPixelsPerUnit, c.y * kPixelsPerUnit, c.cx * kPixelsPerUnit, c.cy * kPixelsPerUnit};
    char head[160];
    std::snprintf(head, sizeof head, "%-40s at (%3d,%3d) %3d x %2d du", Name(c).c_str(), c.x, c.y, c.cx, c.cy);
    std::string line = head;
    switch (c.kind) {
      case ControlKind::Text:
        CompareText(c, *linux, windows, {r.left, r.top - 2, r.width, r.height + 4}, kTextShiftX, true, &line);
        break;
      case ControlKind::GroupBox:
        CompareFrames(c, *linux, windows, r);
        CompareText(c, *linux, windows, {r.left + 4, r.top - 12, r.width - 8, 30}, kGroupTitleShiftX, true, &line);
        break;
      case ControlKind::Edit:
      case ControlKind::PushButton:
      case ControlKind::DefPushButton:
        CompareFrames(c, *linux, windows, r);
        // Inside the frame and, for buttons, inside Windows' focus rectangle. Digits
        // in edits come out of the two rasterisers too unlike for their columns to
        // match (Wine's bitmaps have other gaps); their place and width must.
        CompareText(c, *linux, windows, {r.left + 5, r.top + 5, r.width - 10, r.height - 10}, kFieldTextShiftX,
                    false, &line);
        if (c.id == IDC_BEST_ANNUAL_TAX) CompareRed(c, *linux, windows, r);
        break;
      case ControlKind::Icon:
        break;
    }
    std::printf("%s\n", line.c_str());
  }
  std::printf("compare_screenshots: %d faults\n", faults);
  return faults == 0 ? 0 : 1;
}
