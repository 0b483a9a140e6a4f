// The windowed planner's work on the lists it is given, with a desk that plays
// the user's part from a script and a planner that answers as told: one
// progress run for all the lists, Save As for a folder that takes no new file,
// one box, what its buttons open, the exit status.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "batch_window/batch_flow.h"
#include "batch_window/closing_box.h"

namespace {

// Keeps what the code under test reports, in order, so a test can compare the whole sequence
// afterwards. A desk holds one of these and passes it to each of its progress runs, so texts and
// fractions from later runs follow those of earlier ones.
class ScriptedProgress final : public WorkProgress {
 public:
  void Progress(double fraction) override { fractions.push_back(fraction); }
  bool Cancelled() const override { return cancelled; }
  void SetText(const std::string& text) override { texts.push_back(text); }

  // Set by a test to play the user's cancel. Nothing here clears it, so a cancel given during one
  // list still holds when the next is due.
  bool cancelled = false;
  std::vector<double> fractions;
  std::vector<std::string> texts;
};

// Stands in for the user and the screen: it records what it is asked to show or open and answers
// from fields the test fills in beforehand.
class ScriptedDesk final : public BatchDesk {
 public:
  // Runs the work to its end on the calling thread, so everything it recorded can be read without
  // locking once PlanLists returns.
  void RunWithProgress(const std::function<void(WorkProgress&)>& work) override {
    ++progressRuns;
    work(progress);
  }
  // Records the question before looking for an answer, so a chooser that ends up cancelled still
  // counts in `asked`. Each answer is used once; when none is left, the empty string stands for a
  // cancelled chooser.
  std::string AskWhereToSave(const std::string& list, const std::string& suggested) override {
    asked.push_back(list + " as " + suggested);
    if (answers.empty()) return {};
    const std::string answer = answers.front();
    answers.pop_front();
    return answer;
  }
  BoxCommand ShowBox(const ClosingBox& shown) override {
    boxes.push_back(shown);
    return command;
  }
  void OpenFile(const std::string& path) override { opened.push_back(path); }
  void ShowInFolder(const std::string& path) override { shownInFolder.push_back(path); }

  ScriptedProgress progress;
  int progressRuns = 0;
  std::deque<std::string> answers;  // the Save As chooser's, in turn; empty: cancelled
  std::vector<std::string> asked;
  // Close by default, so a test that isn't about the buttons opens nothing.
  BoxCommand command = BoxCommand::Close;
  std::vector<ClosingBox> boxes;
  std::vector<std::string> opened, shownInFolder;
};

// Answers each list as the table says, in turn for a list asked again.
class ScriptedPlanner {
 public:
  // Keyed by the list's path exactly as PlanLists passes it on. A queue's second outcome answers
  // the second request for the same list, as after a Save As.
  std::map<std::string, std::deque<ListOutcome>> outcomes;
  // Every request in the order it came, repeats included; this is how the tests tell which lists
  // were tried, when, and with what file to write.
  std::vector<PlanRequest> requests;
  std::function<void(const PlanRequest&, RunControl&)> during;  // what happens while a list is planned

  // The returned function holds `this`, so the ScriptedPlanner must outlive it. It records the
  // request first, then runs `during`, and only then takes the outcome, so `during` can act while
  // the list counts as being planned.
  ListPlanner planner() {
    return [this](const PlanRequest& request, RunControl& control) {
      requests.push_back(request);
      if (during) during(request, control);
      // Indexing adds an empty queue for a list the test did not name; that list, or one asked
      // more often than scripted, gets a default ListOutcome.
      std::deque<ListOutcome>& queue = outcomes[request.list];
      if (queue.empty()) return ListOutcome{};
      ListOutcome outcome = queue.front();
      queue.pop_front();
      return outcome;
    };
  }
};

// The outcome's fields are, in order, how it ended, the plans' file, the reason and the messages.
// A planned list has a file and no reason; Ended fills them the other way round.
ListOutcome Planned(const std::string& file, const std::string& messages = "") {
  return {ListEnd::Planned, file, {}, messages};
}
ListOutcome Ended(ListEnd end, const std::string& reason = "", const std::string& messages = "") {
  return {end, {}, reason, messages};
}

TEST(PlanLists, SeveralListsArePlannedUnderOneProgressRunAndToldInOneBoxALineEach) {
  ScriptedPlanner planner;
  planner.outcomes["d/工资表.csv"] = {Planned("d/工资表-方案.xlsx", "talvesk-batch: read d/工资表.csv as UTF-8")};
  planner.outcomes["d/坏表.csv"] = {Ended(ListEnd::NotPlanned, "d/坏表.csv:3: column \"wages\": '5k' is not an amount",
                                          "d/坏表.csv:3: column \"wages\": '5k' is not an amount\ntalvesk-batch: read")};
  planner.outcomes["e/占用.xlsx"] = {Ended(ListEnd::Locked)};
  // Every list reports being half done, which shows how one list's share is fitted into the whole
  // run.
  planner.during = [](const PlanRequest&, RunControl& control) { control.Progress(0.5); };
  ScriptedDesk desk;

  EXPECT_EQ(PlanLists({"d/工资表.csv", "d/坏表.csv", "e/占用.xlsx"}, planner.planner(), desk), 1);
  EXPECT_EQ(desk.progressRuns, 1);
  EXPECT_EQ(desk.progress.texts, (std::vector<std::string>{"正在计算 工资表.csv（第 1 个，共 3 个）",
                                                           "正在计算 坏表.csv（第 2 个，共 3 个）",
                                                           "正在计算 占用.xlsx（第 3 个，共 3 个）"}));
  // With three lists, list i (from 0) at half gives (i + 0.5) / 3, so the bar moves on from list
  // to list instead of starting again. The doubles are compared exactly.
  EXPECT_EQ(desk.progress.fractions, (std::vector<double>{0.5 / 3, 1.5 / 3, 2.5 / 3}));
  // An empty `plans` leaves the file's name to the planner; a path there comes from a Save As
  // answer.
  for (const PlanRequest& request : planner.requests) EXPECT_EQ(request.plans, "") << request.list;
  EXPECT_TRUE(desk.asked.empty());
  ASSERT_EQ(desk.boxes.size(), 1u);
  const ClosingBox& box = desk.boxes.front();
  EXPECT_EQ(box.mainLine, "3 个工资表中，1 个的方案已写入，其余没有写入。");
  // A file beside its list is named without its folder. The failed list's line carries its reason,
  // and the locked one has a sentence of its own in place of the name and colon.
  EXPECT_EQ(box.content,
            "工资表.csv：方案已写入 工资表-方案.xlsx\n"
            "坏表.csv：没有写入任何文件。d/坏表.csv:3: column \"wages\": '5k' is not an amount\n"
            "占用.xlsx 正被另一个程序占用（例如在 Excel 中打开着），无法读取。请在那个程序中关闭它，再计算一次。");
  // Messages go under their list's name with a blank line between lists. The locked list gave no
  // messages and so has no block.
  EXPECT_EQ(box.details,
            "工资表.csv\ntalvesk-batch: read d/工资表.csv as UTF-8\n\n"
            "坏表.csv\nd/坏表.csv:3: column \"wages\": '5k' is not an amount\ntalvesk-batch: read");
  // One list without plans is enough for a warning, though another's were written.
  EXPECT_TRUE(box.warning);
  EXPECT_EQ(box.plans, std::vector<std::string>{"d/工资表-方案.xlsx"});
}

TEST(PlanLists, EveryListPlannedIsExitStatusZero) {
  ScriptedPlanner planner;
  planner.outcomes["a.csv"] = {Planned("a-方案.xlsx")};
  planner.outcomes["b.csv"] = {Planned("b-方案.xlsx")};
  ScriptedDesk desk;
  EXPECT_EQ(PlanLists({"a.csv", "b.csv"}, planner.planner(), desk), 0);
  ASSERT_EQ(desk.boxes.size(), 1u);
  EXPECT_EQ(desk.boxes[0].mainLine, "2 个工资表的方案都已写入。");
  EXPECT_FALSE(desk.boxes[0].warning);
}

// The refused list is set aside while the second is planned, then asked about and tried again
// until a place takes the plans. That makes four requests: both lists once, then the first list
// with each of the two answers.
TEST(PlanLists, AFolderThatTakesNoNewFileAsksWhereToSaveOnceTheOthersAreDone) {
  ScriptedPlanner planner;
  planner.outcomes["ro/工资表.csv"] = {Ended(ListEnd::FolderRefused, "ro"), Ended(ListEnd::FolderRefused, "ro2"),
                                       Planned("w/方案.xlsx")};
  planner.outcomes["w/其他.csv"] = {Planned("w/其他-方案.xlsx")};
  ScriptedDesk desk;
  // The first place chosen refuses the plans too: the chooser comes again.
  desk.answers = {"ro2/方案.xlsx", "w/方案.xlsx"};

  EXPECT_EQ(PlanLists({"ro/工资表.csv", "w/其他.csv"}, planner.planner(), desk), 0);
  EXPECT_EQ(desk.asked, (std::vector<std::string>{"ro/工资表.csv as 工资表-方案.xlsx", "ro/工资表.csv as 工资表-方案.xlsx"}));
  ASSERT_EQ(planner.requests.size(), 4u);
  EXPECT_EQ(planner.requests[1].list, "w/其他.csv");
  EXPECT_EQ(planner.requests[2].plans, "ro2/方案.xlsx");
  EXPECT_EQ(planner.requests[3].plans, "w/方案.xlsx");
  // One run for the first pass over both lists and one for each of the two retries.
  EXPECT_EQ(desk.progressRuns, 3);
  ASSERT_EQ(desk.boxes.size(), 1u);
  // Away from its list, the plans' file is named by its whole path.
  EXPECT_EQ(desk.boxes[0].content, "工资表.csv：方案已写入 w/方案.xlsx\n其他.csv：方案已写入 其他-方案.xlsx");
  // The plans stand in the order of the lists, not of their completion: the first list's file was
  // written last and still comes first.
  EXPECT_EQ(desk.boxes[0].plans, (std::vector<std::string>{"w/方案.xlsx", "w/其他-方案.xlsx"}));
}

// The desk has no answers, so the chooser is cancelled at once. The list must then be neither
// asked about nor planned again, and its first outcome, with the folder from its reason, is what
// the box tells.
TEST(PlanLists, NoPlaceChosenInSaveAsWritesNothingAndTheBoxSaysWhy) {
  ScriptedPlanner planner;
  planner.outcomes["ro/工资表.csv"] = {
      Ended(ListEnd::FolderRefused, "ro", "talvesk-batch: cannot create 'ro/工资表-方案.xlsx': Permission denied")};
  ScriptedDesk desk;
  EXPECT_EQ(PlanLists({"ro/工资表.csv"}, planner.planner(), desk), 1);
  EXPECT_EQ(desk.asked.size(), 1u);
  EXPECT_EQ(planner.requests.size(), 1u);
  ASSERT_EQ(desk.boxes.size(), 1u);
  EXPECT_EQ(desk.boxes[0].mainLine, "没有写入任何文件：文件夹 ro 不能写入，也没有选择别的保存位置。");
  EXPECT_EQ(desk.boxes[0].content, "talvesk-batch: cannot create 'ro/工资表-方案.xlsx': Permission denied");
  EXPECT_TRUE(desk.boxes[0].plans.empty());
}

// The cancel comes while the second of three lists is planned. The third never reaches the planner
// but is still told as cancelled, and the first, refused before the cancel, gets no chooser and
// keeps its folder message.
TEST(PlanLists, ACancelEndsTheListBeingPlannedAndPlansNoneAfterItNorAsksWhereToSave) {
  ScriptedPlanner planner;
  planner.outcomes["ro/a.csv"] = {Ended(ListEnd::FolderRefused, "ro")};
  planner.outcomes["b.csv"] = {Ended(ListEnd::Cancelled)};
  ScriptedDesk desk;
  planner.during = [&desk](const PlanRequest& request, RunControl&) {
    if (request.list == "b.csv") desk.progress.cancelled = true;
  };
  EXPECT_EQ(PlanLists({"ro/a.csv", "b.csv", "c.csv"}, planner.planner(), desk), 1);
  ASSERT_EQ(planner.requests.size(), 2u);
  EXPECT_TRUE(desk.asked.empty());
  ASSERT_EQ(desk.boxes.size(), 1u);
  EXPECT_EQ(desk.boxes[0].mainLine, "3 个工资表都没有写入方案。");
  EXPECT_EQ(desk.boxes[0].content,
            "a.csv：没有写入任何文件：文件夹 ro 不能写入，也没有选择别的保存位置。\n"
            "b.csv：已取消，没有写入任何文件。\n"
            "c.csv：已取消，没有写入任何文件。");
}

// Three plans' files lie in two folders. Opening plans opens all three; opening folders shows d
// once, with a-方案.xlsx selected, and skips b-方案.xlsx as its folder is already shown. The list that
// failed adds nothing to either.
TEST(PlanLists, TheBoxOpensEachPlansFileOrEachFolderOnceWithItsFirstFileSelected) {
  struct Case {
    const char* name;
    BoxCommand command;
    std::vector<std::string> opened, shownInFolder;
  };
  const Case cases[] = {
      {"open_plans", BoxCommand::OpenPlans, {"d/a-方案.xlsx", "d/b-方案.xlsx", "e/c-方案.xlsx"}, {}},
      {"open_folder", BoxCommand::OpenFolder, {}, {"d/a-方案.xlsx", "e/c-方案.xlsx"}},
      {"close", BoxCommand::Close, {}, {}},
  };
  for (const Case& c : cases) {
    ScriptedPlanner planner;
    planner.outcomes["d/a.csv"] = {Planned("d/a-方案.xlsx")};
    planner.outcomes["d/b.csv"] = {Planned("d/b-方案.xlsx")};
    planner.outcomes["d/bad.csv"] = {Ended(ListEnd::NotPlanned)};
    planner.outcomes["e/c.csv"] = {Planned("e/c-方案.xlsx")};
    ScriptedDesk desk;
    desk.command = c.command;
    PlanLists({"d/a.csv", "d/b.csv", "d/bad.csv", "e/c.csv"}, planner.planner(), desk);
    EXPECT_EQ(desk.opened, c.opened) << c.name;
    EXPECT_EQ(desk.shownInFolder, c.shownInFolder) << c.name;
  }
}

// With a single list the outcome itself is the main line and the messages are the content, so the
// details stay empty. With several lists, the main line counts them and the messages move to the
// details.
TEST(ClosingBoxFor, OneListsBoxSaysWhatWasDoneThenShowsItsMessages) {
  struct Case {
    const char* name;
    ListOutcome outcome;
    const char* mainLine;
    bool warning;
  };
  const Case cases[] = {
      {"planned_beside", Planned("d/工资表-方案 (2).xlsx", "m"), "方案已写入 工资表-方案 (2).xlsx", false},
      {"planned_elsewhere", Planned("e/方案.xlsx", "m"), "方案已写入 e/方案.xlsx", false},
      {"not_planned", Ended(ListEnd::NotPlanned, "d/工资表.csv:3: bad", "m"), "没有写入任何文件。", true},
      {"locked", Ended(ListEnd::Locked, "", "m"),
       "工资表.csv 正被另一个程序占用（例如在 Excel 中打开着），无法读取。请在那个程序中关闭它，再计算一次。", true},
      {"folder_refused", Ended(ListEnd::FolderRefused, "d", "m"),
       "没有写入任何文件：文件夹 d 不能写入，也没有选择别的保存位置。", true},
      {"cancelled", Ended(ListEnd::Cancelled, "", "m"), "已取消，没有写入任何文件。", true},
  };
  for (const Case& c : cases) {
    const ClosingBox box = ClosingBoxFor({{"d/工资表.csv", c.outcome}});
    EXPECT_EQ(box.mainLine, c.mainLine) << c.name;
    EXPECT_EQ(box.content, "m") << c.name;
    EXPECT_EQ(box.details, "") << c.name;
    EXPECT_EQ(box.warning, c.warning) << c.name;
    // In these cases a warning and a plans' file exclude each other, so the expected count follows
    // from the `warning` column.
    EXPECT_EQ(box.plans.size(), c.warning ? 0u : 1u) << c.name;
  }
}

}  // namespace
