// The cost of opening the calculator window, beside a bare Qt dialog with the same
// widgets: each iteration builds the window, runs its modal loop, paints it once from
// inside the loop and closes it. Runs on Qt's offscreen platform.
//
// Counters per window:
//   kept_bytes   heap bytes in use while the window is open and painted, beyond what
//                was in use before it was built (malloc's own count, so Qt's
//                containers and images are in it as well as C++ objects);
//   allocations  operator new calls from building the window to its first paint.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

#include "platform/qt/qt_bridge.h"
#include "platform/resources.h"
#include "ui/payplan_dlg.h"

namespace {

std::atomic<std::size_t> newCalls{0};

// Everything malloc has handed out and not taken back: small blocks and mapped ones.
std::size_t LiveHeapBytes() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// What one open window cost.
struct WindowCost {
  std::size_t keptBytes = 0;
  std::size_t allocations = 0;
};

// Called inside the window's modal loop: paints `window` once, completely, then
// notes the heap. The picture itself is let go first: it is not the window's.
void PaintAndMeasure(QWidget* window, std::size_t heapBefore, std::size_t newsBefore, WindowCost* cost) {
  { benchmark::DoNotOptimize(window->grab()); }
  cost->allocations = newCalls.load(std::memory_order_relaxed) - newsBefore;
  cost->keptBytes = LiveHeapBytes() - heapBefore;
}

// The calculator window as the program opens it: CDialog::DoModal on template 102.
WindowCost OpenCalculatorWindow() {
  WindowCost cost;
  const std::size_t heapBefore = LiveHeapBytes();
  const std::size_t newsBefore = newCalls.load(std::memory_order_relaxed);
  CustomPlanMemory memory;
  CPayPlanDlg dlg(memory);
  // Queued before DoModal shows the window, so it runs first thing in its loop.
  QTimer::singleShot(0, [&] {
    PaintAndMeasure(WidgetOf(&dlg), heapBefore, newsBefore, &cost);
    dlg.EndDialog(IDCANCEL);
  });
  dlg.DoModal();
  return cost;
}

// A plain QDialog with one plain Qt widget per control of template 102: the same
// kinds, texts, places, font and size, and nothing else.
class BareDialog : public QDialog {
 public:
  explicit BareDialog(const DialogTemplate& dialog) {
    setWindowTitle(ToQt(dialog.caption));
    setFont(DialogFont(dialog.fontName, dialog.fontPointSize));
    const DialogUnits units = DialogUnits::Of(font());
    setFixedSize(units.Map(0, 0, dialog.cx, dialog.cy).size());
    for (const ControlTemplate& control : dialog.controls) {
      QWidget* widget = nullptr;
      switch (control.kind) {
        case ControlKind::Text:
        case ControlKind::Icon: widget = new QLabel(ToQt(control.text), this); break;
        case ControlKind::GroupBox: widget = new QGroupBox(ToQt(control.text), this); break;
        case ControlKind::Edit: widget = new QLineEdit(this); break;
        case ControlKind::PushButton:
        case ControlKind::DefPushButton: widget = new QPushButton(ToQt(control.text), this); break;
      }
      widget->setGeometry(units.Map(control.x, control.y, control.cx, control.cy));
      if (!(control.style & kVisible)) widget->hide();
    }
  }
};

WindowCost OpenBareDialog() {
  WindowCost cost;
  const std::size_t heapBefore = LiveHeapBytes();
  const std::size_t newsBefore = newCalls.load(std::memory_order_relaxed);
  BareDialog dialog(*FindDialogTemplate(IDD_PAYPLAN_DIALOG));
  QTimer::singleShot(0, &dialog, [&] {
    PaintAndMeasure(&dialog, heapBefore, newsBefore, &cost);
    dialog.reject();
  });
  dialog.exec();
  return cost;
}

void Run(benchmark::State& state, WindowCost (*open)()) {
  WindowCost cost;
  for (auto _ : state) cost = open();
  // The last window's: by then every cache a first window fills is full.
  state.counters["kept_bytes"] = benchmark::Counter(double(cost.keptBytes));
  state.counters["allocations"] = benchmark::Counter(double(cost.allocations));
}

void BM_CalculatorWindow(benchmark::State& state) { Run(state, OpenCalculatorWindow); }
void BM_BareQtDialog(benchmark::State& state) { Run(state, OpenBareDialog); }
BENCHMARK(BM_CalculatorWindow)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BareQtDialog)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The calculator window loads its icon through the application object.
CWinApp app;

}  // namespace

// Counting replacements of the global allocation functions; the rest of the family
// (arrays, nothrow) comes to these.
void* operator new(std::size_t size) {
  newCalls.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  AfxWinInit();  // the program's style and names, for both windows alike
  // One of each first, so that neither pays alone for the fonts, the style and the
  // glyph caches they share.
  OpenCalculatorWindow();
  OpenBareDialog();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
