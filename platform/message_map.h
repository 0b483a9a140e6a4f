// Message maps: each class that handles messages lists them in a static table of
// {message, id, member function} rows; a message the table does not hold goes on to
// the base class's table, and so on up to CCmdTarget.
//
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//     ON_WM_PAINT()
//     ON_BN_CLICKED(IDC_GO, &CMyDlg::OnGo)
//   END_MESSAGE_MAP()
#pragma once

#include <variant>

#include "platform/win_types.h"

class CCmdTarget {
 public:
  virtual ~CCmdTarget() = default;

  // Routes one message through the message maps, most derived first. Returns true when
  // a handler took it; `result` gets what the handler returned (0 for none).
  virtual bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
};

template <class T>
struct MessageMapEntry {
  using Handler = std::variant<std::monostate,
                               void (T::*)(),              // WM_COMMAND, WM_PAINT
                               void (T::*)(UINT, LPARAM),  // WM_SYSCOMMAND
                               HCURSOR (T::*)()>;          // WM_QUERYDRAGICON
  UINT message = 0;  // 0 ends the table
  UINT id = 0;       // the command for WM_COMMAND rows
  Handler handler;
};

// Finds the row for the message and calls its handler; false when there is none.
template <class T>
bool DispatchMessageMap(T* target, const MessageMapEntry<T>* row, UINT message, WPARAM wParam,
                        LPARAM lParam, LRESULT* result) {
  for (; row->message != 0; ++row) {
    if (row->message != message || (message == WM_COMMAND && row->id != LOWORD(wParam))) continue;
    LRESULT value = 0;
    std::visit(
        [&](auto handler) {
          using H = decltype(handler);
          if constexpr (std::is_same_v<H, void (T::*)()>) {
            (target->*handler)();
          } else if constexpr (std::is_same_v<H, void (T::*)(UINT, LPARAM)>) {
            (target->*handler)(UINT(wParam), lParam);
          } else if constexpr (std::is_same_v<H, HCURSOR (T::*)()>) {
            value = reinterpret_cast<LRESULT>((target->*handler)());
          }
        },
        row->handler);
    if (result) *result = value;
    return true;
  }
  return false;
}

#define DECLARE_MESSAGE_MAP() \
 protected:                   \
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                         \
  bool theClass::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) { \
    using ThisClass = theClass;                                                        \
    using TheBaseClass = baseClass;                                                    \
    static const MessageMapEntry<ThisClass> entries[] = {
#define END_MESSAGE_MAP()                                                          \
  {}};                                                                             \
  return DispatchMessageMap<ThisClass>(this, entries, message, wParam, lParam, result) || \
         TheBaseClass::OnWndMsg(message, wParam, lParam, result);                  \
  }

#define ON_COMMAND(id, memberFn) {WM_COMMAND, UINT(id), memberFn},
#define ON_BN_CLICKED(id, memberFn) ON_COMMAND(id, memberFn)
#define ON_WM_SYSCOMMAND() {WM_SYSCOMMAND, 0, &ThisClass::OnSysCommand},
#define ON_WM_PAINT() {WM_PAINT, 0, &ThisClass::OnPaint},
#define ON_WM_QUERYDRAGICON() {WM_QUERYDRAGICON, 0, &ThisClass::OnQueryDragIcon},
