// Opening the calculator window under the Win32 dialog manager beside a bare dialog
// from the same dialog resource (the same controls, a dialog procedure that does
// nothing): each run opens the window, lets it paint and closes it when its loop is
// first idle. Runs are interleaved after a warm-up of each; the medians are printed.
//   win32_window_bench [RUNS]        both, in turns (default 40 runs of each)
//   win32_window_bench talvesk|bare RUNS   only one kind (to time whole commands)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/win32_bridge.h"
#include "resources/resource.h"
#include "ui/payplan_dlg.h"


namespace {

CWinApp app;

struct Sample {
  double milliseconds;
  long long heapBytes;  // kept while the window is open, beyond before it opened
};

// The bytes in use in every heap of the process: the program's own allocations and
// the system's records of its windows, menus, fonts and icons made in the process.
long long HeapBytes() {
  std::vector<HANDLE> heaps(64);
  const DWORD count = GetProcessHeaps(DWORD(heaps.size()), heaps.data());
  long long used = 0;
  for (DWORD i = 0; i < count && i < heaps.size(); ++i) {
    if (!HeapLock(heaps[i])) continue;
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heaps[i], &entry))
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) used += entry.cbData;
    HeapUnlock(heaps[i]);
  }
  return used;
}

long long openBytes = 0;

// The owner of both dialogs: the dialog manager tells it when the loop has nothing
// left to do (the window built, shown and painted), and it ends the dialog.
LRESULT CALLBACK OwnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX) {
    openBytes = HeapBytes();
    EndDialog(reinterpret_cast<HWND>(lParam), IDOK);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

INT_PTR CALLBACK BareProcedure(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

double Now() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return double(count.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

Sample OpenTalvesk(CWnd& owner) {
  const long long before = HeapBytes();
  const double start = Now();
  {
    CustomPlanMemory memory;
    CPayPlanDlg dlg(memory, &owner);
    dlg.DoModal();
  }
  return {Now() - start, openBytes - before};
}

Sample OpenBare(HWND owner) {
  const long long before = HeapBytes();
  const double start = Now();
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_PAYPLAN_DIALOG), owner, &BareProcedure, 0);
  return {Now() - start, openBytes - before};
}

template <class Field>
double Median(std::vector<Sample> samples, Field field) {
  std::vector<double> values;
  for (const Sample& s : samples) values.push_back(double(s.*field));
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  AfxWinInit();
  const std::string only = argc > 2 ? argv[1] : "";
  const int runs = std::max(1, std::atoi(argc > 2 ? argv[2] : argc > 1 ? argv[1] : "40"));

  WNDCLASSW kind{};
  kind.lpfnWndProc = &OwnerProcedure;
  kind.hInstance = GetModuleHandleW(nullptr);
  kind.lpszClassName = L"TalveskBenchOwner";
  RegisterClassW(&kind);
  const HWND ownerWindow = CreateWindowW(kind.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                         kind.hInstance, nullptr);
  CWnd owner;
  owner.Attach(ownerWindow, 0);

  std::vector<Sample> talvesk, plain;
  if (only != "bare") OpenTalvesk(owner);  // warm-up: fonts, classes, icon
  if (only != "talvesk") OpenBare(ownerWindow);
  for (int i = 0; i < runs; ++i) {
    if (only != "bare") talvesk.push_back(OpenTalvesk(owner));
    if (only != "talvesk") plain.push_back(OpenBare(ownerWindow));
  }
  owner.Detach();
  DestroyWindow(ownerWindow);

  if (!only.empty()) return 0;
  const double tt = Median(talvesk, &Sample::milliseconds), bt = Median(plain, &Sample::milliseconds);
  const double tm = Median(talvesk, &Sample::heapBytes), bm = Median(plain, &Sample::heapBytes);
  std::printf("runs of each: %d (medians)\n", runs);
  std::printf("open, paint, close: calculator %.2f ms, bare dialog %.2f ms, ratio %.3f\n", tt, bt, tt / bt);
  std::printf("heap kept while open: calculator %.1f KB, bare dialog %.1f KB, ratio %.3f\n", tm / 1024,
              bm / 1024, bm > 0 ? tm / bm : 0.0);
  return 0;
}
