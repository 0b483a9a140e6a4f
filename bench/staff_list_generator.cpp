// Writes a made-up staff list for the batch planner's benchmark: a header of
// the window's Chinese labels and N employees (default a million) with a staff
// number, a name, a department, all eleven pay items and custom figures.
// The same N always gives the same bytes.
//   staff_list_generator [N] > staff.csv
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

const char* const kNames[] = {"张伟", "王芳", "李娜", "刘洋", "陈静", "杨磊", "赵敏", "黄勇", "周杰", "吴霞"};
const char* const kDepartments[] = {"数学系", "物理系", "化学系", "外语学院", "后勤处", "图书馆"};

}  // namespace

int main(int argc, char** argv) {
  const long rows = argc > 1 ? std::atol(argv[1]) : 1'000'000;
  std::mt19937_64 random(20261222);
  const auto cents = [&](long low, long high) {  // a figure with two decimals
    const long value = low * 100 + static_cast<long>(random() % static_cast<unsigned long>((high - low) * 100 + 1));
    return value;
  };
  std::printf(
      "工号,姓名,部门,工资总额<工薪>/月,Corvish津贴/月,机关酬金/月,政府津贴/月,公积金/月,社保金/月,保险金/月,"
      "通讯补贴/月,部门酬金<预计>/月,新教工补贴<金额>/月,新教工补贴<预计发放总月份>,自定义月薪,自定义年终奖\r\n");
  for (long i = 0; i < rows; ++i) {
    const long wages = cents(3000, 30000);
    std::printf("T%07ld,%s,%s,%ld.%02ld", i + 1, kNames[random() % 10], kDepartments[random() % 6], wages / 100,
                wages % 100);
    const long items[] = {cents(0, 2000), cents(0, 1500), cents(0, 300), cents(0, 2000),
                          cents(0, 800),  cents(0, 200),  cents(0, 100), cents(0, 3000)};
    for (long item : items) std::printf(",%ld.%02ld", item / 100, item % 100);
    const long subsidy = random() % 4 == 0 ? cents(100, 1000) : 0;
    std::printf(",%ld.%02ld,%ld", subsidy / 100, subsidy % 100, subsidy ? static_cast<long>(random() % 13) : 0L);
    // A custom split near the best one: a monthly salary, or a bonus, or both.
    const long monthly = cents(2000, 20000), bonus = cents(0, 100000);
    switch (random() % 3) {
      case 0: std::printf(",%ld.%02ld,\r\n", monthly / 100, monthly % 100); break;
      case 1: std::printf(",,%ld.%02ld\r\n", bonus / 100, bonus % 100); break;
      default: std::printf(",%ld.%02ld,%ld.%02ld\r\n", monthly / 100, monthly % 100, bonus / 100, bonus % 100);
    }
  }
  return 0;
}
