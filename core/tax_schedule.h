#pragma once
// The nine-level wage-tax schedule and the tax of one year's salary and
// year-end bonus. Pure functions over doubles: no state, no allocation, no
// exceptions, no failure path; any double (negative, zero, huge, infinite or
// NaN) is accepted.

// One level of the schedule. A taxable amount belongs to the level whose
// lower bound (the previous row's `upper`, or 0 for the first row) it
// exceeds and whose `upper` it does not exceed.
struct TaxBracket {
  double upper;           // inclusive; +infinity on the last row
  double rate;            // a fraction: 0.45, not 45
  double quickDeduction;  // whole yuan
};

// Taken off the monthly salary before the schedule applies; never off the bonus.
inline constexpr double MONTHLY_EXEMPTION = 2000;

// Every division by twelve in the core is a multiplication by this double,
// so that the results match the last bit wherever they are computed.
inline constexpr double kOneTwelfth = 1.0 / 12;
static_assert(kOneTwelfth == 0x1.5555555555555p-4, "kOneTwelfth must be the double nearest to 1/12");

// The seven results of ComputeTax, always produced together.
struct TaxBreakdown {
  double monthlyTax;             // tax of one month's salary, not rounded
  double bonusTax;               // tax of the year-end bonus, not rounded
  double annualTax;              // both taxes rounded up to whole cents, the monthly one twelve times
  double monthlyRate;            // rate of the salary's level; 0 when none
  double monthlyQuickDeduction;  // quick deduction of that level; 0 when none
  double bonusRate;              // rate of the level of the bonus's twelfth; 0 when none
  double bonusQuickDeduction;    // quick deduction of that level; 0 when none
};

// The level that `amount` falls into, chosen by comparing it with the lower
// bounds from level 9 down; nullptr when it is 0 or less and for NaN
// (+infinity is level 9). The pointer is into a static table that lives as
// long as the program.
const TaxBracket* LookupBracket(double amount);

// The taxes of a year of twelve equal monthly salaries and one bonus.
//  - Salary: x = monthly - MONTHLY_EXEMPTION; tax = x * rate - quick deduction
//    of x's level (level 1: x * rate, nothing subtracted).
//  - Bonus: the level is that of bonus * kOneTwelfth, chosen from the bonus
//    alone; tax = bonus * rate - quick deduction (level 1: bonus * rate).
//  - No level: that tax, its rate and its deduction are 0.
//  - annualTax = ceil(monthlyTax * 100) * 0.12 + ceil(bonusTax * 100) * 0.01,
//    the first product computed first.
// Every operation is one IEEE double operation, rounded to nearest, in the
// order written. Infinite inputs give infinite taxes; NaN inputs fall into no
// level and give 0.
TaxBreakdown ComputeTax(double monthly, double bonus);
