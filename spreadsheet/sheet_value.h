#pragma once
// What a worksheet's cell held, beside its text, for the rules that a pay-item
// cell must meet beyond reading as an amount.

enum class SheetValue : unsigned char {
  Text,        // a string, a number (as its General text), a boolean, or nothing
  Date,        // a number formatted as a date or time (its text is the date)
  Error,       // an error value such as #N/A (its text)
  NoValue,     // a formula whose value was never saved
};
