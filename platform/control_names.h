// The names assistive tools give a dialog's controls, worked out from the template
// alone, the same on every backend.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "platform/resources.h"

inline constexpr std::size_t kNoControl = static_cast<std::size_t>(-1);

// What assistive tools are told of one control.
struct ControlName {
  // - a group box: its title;
  // - a push button: the title of the group box it lies in, then its own text;
  // - an edit: the title of the group box it lies in, then the shown labels that
  //   name it (ControlTemplate::labelFor), then those that head its column
  //   (headingFor);
  // the parts joined with ", ", '&' marks removed from titles and button texts as the
  // platforms do when they show them. Empty for labels and icons (their text is
  // their name).
  std::string name;
  // For an edit, the first shown label that names it alone (the label beside it,
  // tied to it); else kNoControl.
  std::size_t rowLabel = kNoControl;
};

// The names of all of `controls`, in template order. Cannot fail.
std::vector<ControlName> NameControls(std::span<const ControlTemplate> controls);
