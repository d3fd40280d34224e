// Runs of the built program with plots, in batch in a scratch working
// directory holding the fixtures of golden_plots/common (database, stand-ins
// for the sibling programs in stubs/, "keepdelete") and of the case.
//
// The stand-ins are shell scripts of our own: each appends its name and
// arguments to stub.log and makes the files the next job line reads. The
// golden run compares the screen, the results file, the four report files,
// every plot file and script left after the clean-up, and the stub log byte
// for byte with golden_plots/plots/expected (run date and CPU time masked).
// Those files are the program's output, reviewed line by line against the
// record, header, script and job layouts. The boxes, crosses, windows and
// labels are independent values (they follow from the directives by hand);
// the value check's kyanite volume 44.52456 cm3/mol at 650 C and 9000 bar
// (the centre of KS1a's value point) agrees with the hand-worked
// 44.12 (1 + 2.39726e-5 * 625 - 6.46e-7 * 8999) = 44.52456 of Berman's
// volume function (the database's V0 and V1 fields); the exchange check's
// calculated KD 1.82513 at 726.85 C agrees with the independent
// exp(5000 J / (R 1000 K)) = 1.82462 of the made-up exchange pair within the
// driver's stop test; the other calculated numbers (ln K of the reaction
// check, compositions, corner extremes) are regression values.
#include "tests/consistency/golden_run.h"

#include <set>

namespace {

namespace fs = std::filesystem;
using golden::slurp;

class PlotRun : public golden::Run {
 protected:
  PlotRun() : Run(fs::path(PEL_SOURCE_DIR) / "tests/consistency/golden_plots") {}

  void SetUp() override {
    Run::SetUp();
    lay_common();
    for (const auto& e : fs::directory_iterator(wd_ / "stubs"))
      fs::permissions(e.path(), fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                      fs::perm_options::add);
    path_ = (wd_ / "stubs").string() + ":/usr/bin:/bin";
  }
  int run_answers() {
    write("answers.txt", "pdb.txt\nthe pause line\ndrive.txt\nall\n");
    return run({"answers.txt"});
  }
  std::set<std::string> folder(const fs::path& d) const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(d)) names.insert(e.path().filename().string());
    return names;
  }
  /// The lines of a text.
  static std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  static size_t count(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
  }
};

}  // namespace

// Block 1: PLOT, PLOTXCO2, PLOTVAL, PLOTISO and PLOTLNKR (after the message
// of one before RCOEFF), a REAID after the first definition, a blank REAC,
// a loop definition followed by copied lines, assemblage experiments stable,
// not used, failing and with a fluid. The stable and the not-used one also
// carry a CHECKCOM (drawn into the value and isopleth plots: inside the
// window and consistent; above it, failing, moved to the window's top edge
// with its point clamped and crossed) and an LNK (drawn into the ln K plot:
// consistent; failing and crossed). Block 2: the five exchange kinds and
// EXCH lines (bracket, lower and upper limit, failure, after a failed
// assemblage, phase 2 not stable). Block 3: a failed assemblage without
// chosen phases, drawn in style 2. The keep/delete file marks ".plt",
// "_com", "_job" and others; the run folder then holds exactly these files.
TEST_F(PlotRun, GoldenRun) {
  lay_case("plots");
  ASSERT_EQ(run({"answers.txt"}), 0);
  compare("plots");
  EXPECT_EQ(folder(wd_ / "_all"), folder(root_ / "plots/expected/_all"));

  // Every job ran once, after the last experiment of its block was drawn:
  // each joined experiment file had then the line count it has at the end.
  const std::string log = slurp(wd_ / "stub.log");
  int joins = 0;
  for (const std::string& l : lines(log)) {
    if (l.rfind("lyq2 ", 0) != 0) continue;
    ++joins;
    std::istringstream w(l);
    std::string prog, a, exn;
    w >> prog >> a >> exn;
    const size_t open = l.rfind('(');
    const int logged = std::stoi(l.substr(open + 1));
    EXPECT_EQ(logged, static_cast<int>(lines(slurp(wd_ / exn)).size())) << l;
  }
  EXPECT_EQ(joins, 2 * 12);
  // Block 1's jobs ran at the second TITLE line, before block 2's first line.
  const std::string screen = slurp(wd_ / "screen.out");
  EXPECT_LT(screen.find("-> MAKEPLOT"), screen.find(" keyword = BULK", screen.find(" input: TITLE  Block 2")));
  EXPECT_GT(screen.find("-> MAKEPLOT"), screen.find(" input: TITLE  Block 2"));
  EXPECT_EQ(count(screen, "-> MAKEPLOT"), 3u);
}

// With PATH holding only an empty folder the sibling programs are missing:
// every job is reported once with its exit status, the run ends normally and
// the reports are complete. The jobs (kept: no options file) are compared
// byte for byte with golden_plots/plots/jobs.
TEST_F(PlotRun, MissingSiblings) {
  lay_case("plots");
  fs::remove(wd_ / "keepdelete");
  fs::create_directory(wd_ / "empty");
  path_ = (wd_ / "empty").string();
  ASSERT_EQ(run({"answers.txt"}), 0);
  EXPECT_TRUE(fs::exists(wd_ / "keepdelete"));  // created empty
  const std::string screen = slurp(wd_ / "screen.out");
  const std::string results = slurp(wd_ / "results.txt");
  int jobs = 0;
  for (const auto& e : fs::directory_iterator(root_ / "plots/jobs")) {
    ++jobs;
    const std::string name = e.path().filename().string();
    SCOPED_TRACE(name);
    EXPECT_EQ(slurp(wd_ / "_all" / name), slurp(e.path()));
    EXPECT_NE(fs::status(wd_ / "_all" / name).permissions() & fs::perms::owner_exec, fs::perms::none);
    const std::string line = " The job _all/" + name + " ended with exit status 127\n";
    EXPECT_EQ(count(screen, line), 1u);
    EXPECT_EQ(count(results, line), 1u);
  }
  EXPECT_EQ(jobs, 12);
  EXPECT_FALSE(fs::exists(wd_ / "stub.log"));
  EXPECT_NE(results.find(" exit PELORIN\n"), std::string::npos);
  const std::string check = slurp(wd_ / "_all/check_pdbtxt_drive.txt");
  EXPECT_EQ(check.substr(check.size() - 15), " input: FERTIG\n");
}

// Name words that would reach outside the run folder or into a job line as
// a command. Every suffix is marked for deletion; files outside the plots'
// names stay, and no command of a name word runs.
TEST_F(PlotRun, UnsafePlotNames) {
  // The working directory one level down, so that its parent is ours too.
  const fs::path outer = wd_;
  wd_ = outer / "work";
  fs::create_directory(wd_);
  for (const auto& e : fs::directory_iterator(outer))
    if (e.path() != wd_) fs::rename(e.path(), wd_ / e.path().filename());
  path_ = (wd_ / "stubs").string() + ":/usr/bin:/bin";
  std::string keep = "every suffix\n";
  for (const char* s : {"_exn", "_exn2", "_0exp", "_0exp.ps", "_0exp.svg", "_com", "_com.ps", "_com.svg", "_com2",
                        "_com2.ps", "_com2.svg", "_job", ".txt", ".cln", ".plt", ".rxn", "_fun_loop", "_bin_loop",
                        "_rea_loop"})
    keep += std::string(s) + "  0\n";
  write("keepdelete", keep);
  const char* names[] = {"a * b", "../x", "a/b", "..", "x;touch y", "$(touch z)", "ky-sill", "../../x"};
  std::string drive = "START\nTITLE  unsafe names\nBULK  AL(2)SI(1)O(5)  A\n";
  for (const char* n : names) drive += std::string("PLOT  ") + n + "  500  900  10  2000  10000  10\n";
  drive += "EXP  U1   one experiment\nTP  650  9000  10  200\nCHECKASS  +ky\nFERTIG\n";
  write("drive.txt", drive);
  // Files that the unchecked names would have written or deleted.
  write("x_pdbtxt_02_PT.txt", "in the working directory\n");
  std::ofstream(outer / "x_pdbtxt_08_PT.txt") << "in its parent\n";
  fs::create_directory(wd_ / "_all");
  write("_all/notes.txt", "not a plot file\n");

  ASSERT_EQ(run_answers(), 0);
  EXPECT_EQ(slurp(wd_ / "x_pdbtxt_02_PT.txt"), "in the working directory\n");
  EXPECT_EQ(slurp(outer / "x_pdbtxt_08_PT.txt"), "in its parent\n");
  EXPECT_EQ(slurp(wd_ / "_all/notes.txt"), "not a plot file\n");
  EXPECT_FALSE(fs::exists(wd_ / "y"));
  EXPECT_FALSE(fs::exists(wd_ / "z"));
  EXPECT_FALSE(fs::exists(wd_ / "_all/y"));
  EXPECT_FALSE(fs::exists(wd_ / "_all/z"));
  // Only the reports, "00ini" and the foreign file are left in the run folder.
  EXPECT_EQ(folder(wd_ / "_all"),
            (std::set<std::string>{"00ini", "check_pdbtxt_drive.txt", "checkphases_pdbtxt_drive.txt",
                                   "checksummary_pdbtxt_drive.txt", "notes.txt", "reatable_pdb.txt"}));
  const std::string check = slurp(wd_ / "_all/check_pdbtxt_drive.txt");
  for (const char* l : {" plot name: a * b is taken as ab\n", " plot name: ../x is taken as x\n",
                        " plot name: .. is taken as\n", " plot name: x;touch y is taken as xtouchy\n",
                        " plot name: $(touch z) is taken as touchz\n", " plot name: ky-sill is taken as kysill\n"})
    EXPECT_NE(check.find(l), std::string::npos) << l;
  // Every plot's job ran; the job lines name files of the run folder only.
  const std::string log = slurp(wd_ / "stub.log");
  for (const char* p : {"ab_pdbtxt_01_PT", "x_pdbtxt_02_PT", "ab_pdbtxt_03_PT", "_pdbtxt_04_PT",
                        "xtouchy_pdbtxt_05_PT", "touchz_pdbtxt_06_PT", "kysill_pdbtxt_07_PT", "x_pdbtxt_08_PT"})
    EXPECT_EQ(count(log, std::string("vantor _all/") + p + ".txt\n"), 1u) << p;
  wd_ = outer;
}

// The ends of a run and of a block.
TEST_F(PlotRun, LimitsAndEnds) {
  // A 21st definition in one block stops the run; the reports written so far stay.
  std::string drive = "START\nTITLE  many plots\n";
  for (int i = 1; i <= 21; ++i) drive += "PLOT  p" + std::to_string(i) + "  500  900  10  2000  10000  10\n";
  write("drive.txt", drive);
  EXPECT_NE(run_answers(), 0);
  std::string screen = slurp(wd_ / "screen.out");
  EXPECT_NE(screen.find(" More than 20 plots in one experiment block: the plot list holds at most PLOTMAX = 20\n"),
            std::string::npos);
  std::string check = slurp(wd_ / "_all/check_pdbtxt_drive.txt");
  EXPECT_NE(check.find(" input: PLOT  p21"), std::string::npos);
  EXPECT_TRUE(fs::exists(wd_ / "_all/p20_pdbtxt_20_PT_job"));

  // The end of the file inside a definition's lines: a normal end; the
  // interrupted plot's missing job is reported.
  fs::remove(wd_ / "stub.log");
  write("drive.txt", "START\nTITLE  cut short\nPLOTPX  px  0  1  0.1  500  1500  100  0.5\nMG(1)O(1)\n");
  EXPECT_EQ(run_answers(), 0);
  screen = slurp(wd_ / "screen.out");
  EXPECT_NE(screen.find("-> MAKEPLOT\n The job _all/px_pdbtxt_01_PX_job ended with exit status "), std::string::npos);
  EXPECT_NE(screen.find(" files to be deleted: px_pdbtxt_01_PX_xxx\n"), std::string::npos);

  // A TITLE after a block without plots runs no job; after a TITLE that ran
  // jobs the next BULK reads the reopened database, and the end of the run
  // always calls the job runner.
  write("drive.txt",
        "START\nTITLE  no plots\nTITLE  plots\nBULK  AL(2)SI(1)O(5)  A\nPLOT  ks  500  900  10  2000  10000  10\n"
        "TITLE  after the jobs\nBULK  AL(2)SI(1)O(5)  A\nEXP  K1\nTP  650  9000  10  200\nCHECKASS  +ky\n"
        "FERTIG\n");
  EXPECT_EQ(run_answers(), 0);
  screen = slurp(wd_ / "screen.out");
  EXPECT_EQ(count(screen, "-> MAKEPLOT"), 2u);
  const size_t title = screen.find(" input: TITLE  after the jobs");
  EXPECT_GT(screen.find("-> MAKEPLOT"), title);
  EXPECT_LT(screen.find("-> MAKEPLOT"), screen.find(" input: BULK", title));
  EXPECT_NE(screen.find("     check:   +ky .(OK)"), std::string::npos);
  EXPECT_EQ(count(slurp(wd_ / "stub.log"), "vantor "), 1u);
}

namespace {

/// Every suffix of the keep/delete table marked for deletion.
std::string delete_every_suffix() {
  std::string keep = "every suffix\n";
  for (const char* s : {"_exn", "_exn2", "_0exp", "_0exp.ps", "_0exp.svg", "_com", "_com.ps", "_com.svg", "_com2",
                        "_com2.ps", "_com2.svg", "_job", ".txt", ".cln", ".plt", ".rxn", "_fun_loop", "_bin_loop",
                        "_rea_loop"})
    keep += std::string(s) + "  0\n";
  return keep;
}

}  // namespace

// A plot whose name word and number make the name of a report of the run
// (with the directives file named to fit) would overwrite that report with
// its script or job and hand it to the job, and the keep/delete step would
// delete it. Such a plot is left out with one line, its lines are read past,
// and the run goes on: the report keeps its own head and its checks, and the
// next plot of the block takes the number. The reaction table is named from
// the database alone ("reatable_pdb.txt"), which no plot name reaches: a plot
// named reatable is made as any other.
TEST_F(PlotRun, PlotsNamedLikeAReportOfTheRunAreLeftOut) {
  struct Row {
    const char* drive;       // the directives file's name
    const char* definition;  // the plot's lines
    const char* plot;        // the plot's name
    const char* file;        // the file of the run that the plot's name reaches
    const char* head;        // that file's first line, which must survive
    const char* what;        // its kind in the refusal; "" for a plot that is made
  };
  const Row rows[] = {
      {"01_PT.txt", "PLOT  check  500  900  10  2000  10000  10\n", "check_pdbtxt_01_PT",
       "_all/check_pdbtxt_01_PT.txt", "check_pdbtxt_01_PT.txt", "the check report"},
      // The copied lines are read past: the TP line among them would stop the run.
      {"01_VAL_job", "PLOTVAL  checksummary\nAL(2)SI(1)O(5)\nTC  500  900  10\nV  ky  V  44  45  0.1\nTP  -300  1000\n\n",
       "checksummary_pdbtxt_01_VAL", "_all/checksummary_pdbtxt_01_VAL_job", "checksummary_pdbtxt_01_VAL_job",
       "the check summary"},
      {"01_ISO_exn", "PLOTISO  checkphases  500  900  10  2000  10000  10\nky  V  2.3\n", "checkphases_pdbtxt_01_ISO",
       "_all/checkphases_pdbtxt_01_ISO_exn", "checkphases_pdbtxt_01_ISO_exn", "the missing-phase report"},
      // The directives file kept in the run folder under a plot's script name.
      {"_all/x_pdbtxt_01_PT.txt", "PLOT  x  500  900  10  2000  10000  10\n", "x_pdbtxt_01_PT",
       "_all/x_pdbtxt_01_PT.txt", "START", "the directives file"},
      {"01_PT.txt", "PLOT  reatable  500  900  10  2000  10000  10\n", "reatable_pdbtxt_01_PT", "_all/reatable_pdb.txt",
       "reatable", ""},
  };
  write("keepdelete", delete_every_suffix());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.plot);
    fs::remove_all(wd_ / "_all");
    fs::remove(wd_ / "stub.log");
    fs::create_directory(wd_ / "_all");
    write(r.drive, std::string("START\nTITLE  names\nBULK  AL(2)SI(1)O(5)  A\n") + r.definition +
                       "PLOT  ks  500  900  10  2000  10000  10\nEXP  K1\nTP  650  9000  10  200\n"
                       "CHECKASS  +ky\nFERTIG\n");
    write("answers.txt", std::string("pdb.txt\nthe pause line\n") + r.drive + "\nall\n");
    ASSERT_EQ(run({"answers.txt"}), 0);

    const std::string drv = fs::path(r.drive).filename().string();
    const std::string check = slurp(wd_ / ("_all/check_pdbtxt_" + drv));
    const std::string screen = slurp(wd_ / "screen.out");
    const std::string log = slurp(wd_ / "stub.log");
    const std::vector<std::string> file = lines(slurp(wd_ / r.file));
    EXPECT_EQ(file.empty() ? "(no file or an empty one)" : file[0], r.head);
    const bool refused = *r.what != '\0';
    if (refused) {
      const std::string line = " plot " + std::string(r.plot) + " refused: its file " + r.file + " is " + r.what +
                               " of this run\n";
      EXPECT_EQ(count(screen, line), 1u);
      EXPECT_EQ(count(check, line), 1u);
      EXPECT_EQ(count(log, r.plot), 0u) << log;  // no job of it ran
    } else {
      EXPECT_EQ(count(log, "vantor _all/" + std::string(r.plot) + ".txt\n"), 1u) << log;
    }
    EXPECT_NE(check.find("     check:   +ky .(OK)"), std::string::npos);
    EXPECT_TRUE(check.ends_with(" input: FERTIG\n"));
    // The next plot takes the free number; every plot file is deleted, the
    // reports, "00ini" and a directives file kept there stay.
    EXPECT_EQ(count(log, std::string("vantor _all/ks_pdbtxt_0") + (refused ? "1" : "2") + "_PT.txt\n"), 1u) << log;
    std::set<std::string> left = folder(wd_ / "_all");
    for (const std::string& keep : {std::string("00ini"), std::string("reatable_pdb.txt"), "check_pdbtxt_" + drv, "checksummary_pdbtxt_" + drv,
                                   "checkphases_pdbtxt_" + drv})
      EXPECT_EQ(left.erase(keep), 1u) << keep;
    left.erase(drv);
    EXPECT_TRUE(left.empty()) << *left.begin();
  }
}

// Definitions that cannot make a sound plot stop the run as a bad TP line
// does: the keyword, the file and the line, the line as read and what is
// wrong, on the screen and in the check report, status 1, and no file of
// that plot written. Lines 1 to 3 are START, TITLE and BULK; the row's lines
// start on line 4 and are followed by an experiment and FERTIG.
TEST_F(PlotRun, BadDefinitionsStopLikeABadTPLine) {
  struct Row {
    const char* name;
    std::string lines;
    std::string message;  // after " Troubles with the "
  };
  const std::string val = "PLOTVAL  v\nAL(2)SI(1)O(5)\n";
  const std::string exch = "PLOTEXCH  ex\nMG(1)FE(1)SI(1)O(4)\nMG(2)SI(1)O(4)\n";
  const Row rows[] = {
      {"PLOT without a name word", "PLOT\n",
       "PLOT definition on line 4 of the directives file drive.txt:\n PLOT\n"
       " PLOT takes a name word, then its axis numbers; the name word is missing\n"},
      {"loop plot without a name word", "PLOTVAL\n",
       "PLOTVAL definition on line 4 of the directives file drive.txt:\n PLOTVAL\n"
       " PLOTVAL takes a name word; the name word is missing\n"},
      {"PLOT whose name word is forgotten", "PLOT  500  900  10  2000  10000  10\n",
       "PLOT definition on line 4 of the directives file drive.txt:\n PLOT  500  900  10  2000  10000  10\n"
       " PLOT takes a name word, then the x minimum, maximum and step and the y minimum, maximum and step; after "
       "the name word 500, the y step is missing\n"},
      {"PLOTPX without its seventh number", "PLOTPX  px  0  1  0.1  500  1500  100\n",
       "PLOTPX definition on line 4 of the directives file drive.txt:\n PLOTPX  px  0  1  0.1  500  1500  100\n"
       " PLOTPX takes a name word, then the x minimum, maximum and step, the y minimum, maximum and step, and a "
       "seventh number; after the name word px, the seventh number is missing\n"},
      {"PLOTXCO2 x axis of no width", "PLOTXCO2  xc  1  1  10  500  800  10  0.5\n",
       "PLOTXCO2 definition on line 4 of the directives file drive.txt:\n PLOTXCO2  xc  1  1  10  500  800  10  0.5\n"
       " The x axis runs from 1 to 1; its minimum must lie below its maximum\n"},
      {"PLOTTX reversed y axis", "PLOTTX  tx  0  1  0.1  900  600  10  0.5\n",
       "PLOTTX definition on line 4 of the directives file drive.txt:\n PLOTTX  tx  0  1  0.1  900  600  10  0.5\n"
       " The y axis runs from 900 to 600; its minimum must lie below its maximum\n"},
      {"PLOT negative step", "PLOT  ks  500  900  10  2000  10000  -10\n",
       "PLOT definition on line 4 of the directives file drive.txt:\n PLOT  ks  500  900  10  2000  10000  -10\n"
       " The y step is -10; it must be positive\n"},
      {"PLOTISO followed by a keyword line", "PLOTISO  iso  500  900  10  2000  10000  10\n",
       "PLOTISO definition on line 5 of the directives file drive.txt:\n EXP  K1\n"
       " The line after PLOTISO is its phase line (a phase name and further words); a keyword line cannot be one\n"},
      {"PLOTISO followed by a blank line", "PLOTISO  iso  500  900  10  2000  10000  10\n\n",
       "PLOTISO definition on line 5 of the directives file drive.txt:\n \n"
       " The line after PLOTISO is its phase line (a phase name and further words); a blank line cannot be one\n"},
      {"x-axis line without its step", val + "TC  500  900\nV  ky  V  44  45  0.1\n\n",
       "PLOTVAL definition on line 6 of the directives file drive.txt:\n TC  500  900\n"
       " The x-axis line holds a key word, then the x minimum, maximum and step; the x step is missing\n"},
      {"x-axis line reversed", val + "TC  900  500  10\nV  ky  V  44  45  0.1\n\n",
       "PLOTVAL definition on line 6 of the directives file drive.txt:\n TC  900  500  10\n"
       " The x axis runs from 900 to 500; its minimum must lie below its maximum\n"},
      {"value line without its y numbers", val + "TC  500  900  10\nV  ky  V\n\n",
       "PLOTVAL definition on line 7 of the directives file drive.txt:\n V  ky  V\n"
       " The value line holds a key word, a phase and a variable, then the y minimum, maximum and step; the y "
       "minimum is missing\n"},
      {"KD line with a zero step", "PLOTKD  kd\nMG(1)O(1)\nTC  600  900  10\nLNKD  SA  MG  FE  SB  MG  FE  -3  3  0\n\n",
       "PLOTKD definition on line 7 of the directives file drive.txt:\n LNKD  SA  MG  FE  SB  MG  FE  -3  3  0\n"
       " The y step is 0; it must be positive\n"},
      {"ln K y-axis line without its maximum",
       "RCOEFF  -1  ky  1  sill\nPLOTLNKR  lk\nAL(2)SI(1)O(5)\nTC  500  900  10\nLNKD  -2\n\n",
       "PLOTLNKR definition on line 8 of the directives file drive.txt:\n LNKD  -2\n"
       " The y-axis line holds a key word, then the y minimum, maximum and step; the y maximum is missing\n"},
      {"ratio line without its step", exch + "RAT  SA  MG  FE  0  1\nRAT  SB  MG  FE  0  1  0.1\n\n",
       "PLOTEXCH definition on line 7 of the directives file drive.txt:\n RAT  SA  MG  FE  0  1\n"
       " The ratio line holds a key word, a phase and two variables, then the x minimum, maximum and step; the x "
       "step is missing\n"},
      {"second ratio line reversed", exch + "RAT  SA  MG  FE  0  1  0.1\nRAT  SB  MG  FE  1  0  0.1\n\n",
       "PLOTEXCH definition on line 8 of the directives file drive.txt:\n RAT  SB  MG  FE  1  0  0.1\n"
       " The y axis runs from 1 to 0; its minimum must lie below its maximum\n"},
      {"EXC2 ratio line of no width", "PLOTEXC2  e2\nA\nB\nRAT  SA  MG  FE  0.5  0.5  0.1\n",
       "PLOTEXC2 definition on line 7 of the directives file drive.txt:\n RAT  SA  MG  FE  0.5  0.5  0.1\n"
       " The x axis runs from 0.5 to 0.5; its minimum must lie below its maximum\n"},
      // No blank line after a loop definition: the copy would swallow the rest.
      {"loop definition reaching FERTIG", val + "TC  500  900  10\nV  ky  V  44  45  0.1\nloop line\n",
       "PLOTVAL definition on line 12 of the directives file drive.txt:\n FERTIG\n"
       " The PLOTVAL definition of line 4 reaches FERTIG before the blank line that ends it\n"},
      {"FERTIG among a loop definition's lines", "PLOTEXCH  ex\nMG(1)O(1)\nFERTIG\n",
       "PLOTEXCH definition on line 6 of the directives file drive.txt:\n FERTIG\n"
       " The PLOTEXCH definition of line 4 reaches FERTIG before the blank line that ends it\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    fs::remove_all(wd_ / "_all");
    write("drive.txt", "START\nTITLE  bad plots\nBULK  AL(2)SI(1)O(5)  A\n" + r.lines +
                           "EXP  K1\nTP  650  9000  10  200\nCHECKASS  +ky\nFERTIG\n");
    EXPECT_EQ(run_answers(), 1);
    const std::string message = " Troubles with the " + r.message;
    EXPECT_EQ(count(slurp(wd_ / "screen.out"), message), 1u) << slurp(wd_ / "screen.out");
    EXPECT_EQ(count(slurp(wd_ / "_all/check_pdbtxt_drive.txt"), message), 1u);
    EXPECT_EQ(folder(wd_ / "_all"), (std::set<std::string>{"00ini", "check_pdbtxt_drive.txt",
                                                           "checkphases_pdbtxt_drive.txt",
                                                           "checksummary_pdbtxt_drive.txt", "reatable_pdb.txt"}));
  }

  // The end of the file before a loop definition's blank line: the keyword
  // line is quoted.
  for (const std::string& end : {std::string("\nloop line"), std::string("\n")}) {
    write("drive.txt", "START\nTITLE  bad plots\n" + val + "TC  500  900  10\nV  ky  V  44  45  0.1" + end);
    EXPECT_EQ(run_answers(), 1);
    EXPECT_EQ(count(slurp(wd_ / "screen.out"),
                    " Troubles with the PLOTVAL definition on line 3 of the directives file drive.txt:\n PLOTVAL  v\n"
                    " The definition reaches the end of the directives file before the blank line that ends it\n"),
              1u);
  }
}
