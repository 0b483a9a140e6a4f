#include "platform/control_names.h"

#include <algorithm>

namespace {

using Controls = std::span<const ControlTemplate>;

// A control's rectangle in dialog units; right and bottom lie just outside it.
struct Box {
  int left, top, right, bottom;
};

Box BoxOf(const ControlTemplate& control) {
  return {control.x, control.y, control.x + control.cx, control.y + control.cy};
}

bool Holds(const Box& outer, const Box& inner) {
  return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
         inner.bottom <= outer.bottom;
}

bool Shown(const ControlTemplate& control) { return (control.style & kVisible) != 0; }

// A label the user can read: shown, and with some text.
bool IsReadableLabel(const ControlTemplate& control) {
  return control.kind == ControlKind::Text && Shown(control) && control.text && *control.text;
}

// The text shown for a group box title or a button text: "&x" is x underlined, "&&"
// is one '&'.
std::string WithoutMnemonics(const char* text) {
  std::string shown;
  for (const char* c = text ? text : ""; *c; ++c) {
    if (*c == '&' && c[1]) ++c;
    shown += *c;
  }
  return shown;
}

// The group box that frames control `index`: the smallest shown group box whose
// rectangle holds the control's. kNoControl when no group box does.
std::size_t GroupOf(Controls controls, std::size_t index) {
  const Box box = BoxOf(controls[index]);
  std::size_t group = kNoControl;
  long long groupArea = 0;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const ControlTemplate& candidate = controls[i];
    if (i == index || candidate.kind != ControlKind::GroupBox || !Shown(candidate)) continue;
    if (!Holds(BoxOf(candidate), box)) continue;
    const long long area = static_cast<long long>(candidate.cx) * candidate.cy;
    if (group == kNoControl || area < groupArea) {
      group = i;
      groupArea = area;
    }
  }
  return group;
}

// The readable labels that name edit `id` in `relation` (labelFor or headingFor), in
// template order.
std::vector<std::size_t> LabelsOf(Controls controls, int id, std::span<const int> ControlTemplate::*relation) {
  std::vector<std::size_t> labels;
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (IsReadableLabel(controls[i]) && std::find((controls[i].*relation).begin(), (controls[i].*relation).end(), id) != (controls[i].*relation).end())
      labels.push_back(i);
  return labels;
}

void Append(std::string& name, const std::string& part) {
  if (part.empty()) return;
  if (!name.empty()) name += ", ";
  name += part;
}

ControlName NameOf(Controls controls, std::size_t index) {
  const ControlTemplate& control = controls[index];
  const std::size_t group = GroupOf(controls, index);
  ControlName named;
  switch (control.kind) {
    case ControlKind::GroupBox:
      named.name = WithoutMnemonics(control.text);
      break;
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
      if (group != kNoControl) Append(named.name, WithoutMnemonics(controls[group].text));
      Append(named.name, WithoutMnemonics(control.text));
      break;
    case ControlKind::Edit: {
      if (group != kNoControl) Append(named.name, WithoutMnemonics(controls[group].text));
      const std::vector<std::size_t> labels = LabelsOf(controls, control.id, &ControlTemplate::labelFor);
      for (std::size_t label : labels) Append(named.name, controls[label].text);
      for (std::size_t heading : LabelsOf(controls, control.id, &ControlTemplate::headingFor))
        Append(named.name, controls[heading].text);
      // A label element is tied to one edit: the label beside it, not a grid's row.
      for (std::size_t label : labels)
        if (controls[label].labelFor.size() == 1 && named.rowLabel == kNoControl) named.rowLabel = label;
      break;
    }
    case ControlKind::Text:
    case ControlKind::Icon:
      break;
  }
  return named;
}

}  // namespace

std::vector<ControlName> NameControls(Controls controls) {
  std::vector<ControlName> names;
  names.reserve(controls.size());
  for (std::size_t i = 0; i < controls.size(); ++i) names.push_back(NameOf(controls, i));
  return names;
}
