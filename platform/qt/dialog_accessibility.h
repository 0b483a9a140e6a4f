// Internal to the platform: what a screen reader hears of a dialog window. Its edits,
// push buttons and group boxes are named from the texts the user sees around them,
// and controls that are hidden stay out of the accessibility tree.
#pragma once

#include <vector>

#include "platform/resources.h"

class QWidget;

// Call once, when `window` has built `controls` (the widgets of `dialog`'s controls,
// in template order). Sets the accessible name of every edit, push button and group
// box from the template alone (NameControls). Labels and icons keep the names Qt
// gives them (their text).
// It also gives `window` an accessible interface that lists only the children that are
// not hidden. Cannot fail.
void SetUpDialogAccessibility(QWidget* window, const DialogTemplate& dialog,
                              const std::vector<QWidget*>& controls);
