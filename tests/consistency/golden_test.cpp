// Golden runs of the built program in batch: each run starts pelorin3 in a
// scratch working directory holding the fixture files of golden/common and of
// the case, with an answers file as the first argument, and compares the
// screen, the results file, the response file, "00ini" and the four report
// files byte for byte with the expected files of golden/<case>/expected. The
// expected files were written by hand from the program's texts. Only the run
// date and the CPU time are masked, and the scratch directory's path is
// written as <wd> in the expected files.
#include "tests/consistency/golden_run.h"

namespace {

namespace fs = std::filesystem;
using golden::slurp;

class Golden : public golden::Run {
 protected:
  Golden() : Run(fs::path(PEL_SOURCE_DIR) / "tests/consistency/golden") {}

  /// Copies the common fixtures and those of the case into the working directory.
  void lay_out(const std::string& name) {
    lay_common();
    lay_case(name);
  }
};

}  // namespace

// Selection "exp": remembered answers, a "?" answer (help, then the question
// again), a rejected selection answer, plain file names, and a results file of
// an earlier run that is rewritten from its start. The directives file has comments, a lower-case keyword with a colon,
// "FERTIG" not in column 1, an unknown keyword, a -TITLE block, missing phases
// and blocks passed over by the selection.
TEST_F(Golden, ExperimentSelection) {
  lay_out("exp");
  EXPECT_EQ(run({"answers.txt"}), 0);
  compare("exp");
}

// Selection "pha" with every answer taken from the response file, and a
// database named with a folder ("data/tdb.txt"): the report and translation
// names use the part after the last "/".
TEST_F(Golden, PhaseSelectionFromRememberedAnswers) {
  lay_out("pha");
  fs::create_directory(wd_ / "data");
  fs::rename(wd_ / "tdb.txt", wd_ / "data/tdb.txt");
  EXPECT_EQ(run({"answers.txt"}), 0);
  compare("pha");
}

// The end of the answers file while a question waits ends the run with a
// message and a non-zero status; the response file is left as it was.
TEST_F(Golden, AnswersFileTooShort) {
  struct Case {
    const char* answers;
    const char* question;
  };
  const Case cases[] = {
      {"", " database definition"},
      {"tdb.txt\n", " Input from file run.txt"},  // the pause line is missing
      {"tdb.txt\n\ndrive.txt\n", " choose experiments"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    fs::remove_all(wd_);
    fs::create_directory(wd_);
    lay_out("exp");
    std::ofstream(wd_ / "answers.txt") << c.answers;
    const std::string before = slurp(wd_ / "lastrun.txt");
    EXPECT_NE(run({"answers.txt"}), 0);
    const std::string screen = slurp(wd_ / "screen.out");
    EXPECT_NE(screen.find(c.question), std::string::npos);
    EXPECT_NE(screen.find(" End of the answers file while a question waits for its answer:\n"
                          " answers.txt has too few lines\n"),
              std::string::npos);
    EXPECT_EQ(slurp(wd_ / "lastrun.txt"), before);
  }
  // A missing answers file is created empty: the first question meets its end.
  fs::remove(wd_ / "answers.txt");
  EXPECT_NE(run({"answers.txt"}), 0);
  EXPECT_TRUE(fs::exists(wd_ / "answers.txt"));
  // Without an answers file the closed keyboard ends the run the same way.
  EXPECT_NE(run({}), 0);
  EXPECT_NE(slurp(wd_ / "screen.out").find(" End of the keyboard input while a question waits for its answer\n"),
            std::string::npos);
}

// A run folder that cannot be made stops the run with a message naming it.
TEST_F(Golden, RunFolderCannotBeMade) {
  lay_out("exp");
  std::ofstream(wd_ / "_exp_r12") << "a file where the folder should go\n";
  const std::string before = slurp(wd_ / "lastrun.txt");
  EXPECT_NE(run({"answers.txt"}), 0);
  const std::string screen = slurp(wd_ / "screen.out");
  EXPECT_NE(screen.find(" proposed folder name: _exp_r12/\n"), std::string::npos);
  EXPECT_NE(screen.find(" The run folder cannot be made: _exp_r12/\n"), std::string::npos);
  EXPECT_EQ(slurp(wd_ / "lastrun.txt"), before);
}

// Without a translation file the run goes on with an empty table: the short
// names of the PHASES lines are then missing from the database.
TEST_F(Golden, MissingTranslationFile) {
  lay_out("exp");
  fs::remove(wd_ / "trans_tdb.txt");
  EXPECT_EQ(run({"answers.txt"}), 0);
  const std::string check = slurp(wd_ / "_exp_r12/check_tdbtxt_drive.txt");
  EXPECT_EQ(check.rfind("check_tdbtxt_drive.txt\n \n drivename: drive.txt\n no translation file: trans_tdb.txt\n"
                        " input: ! a comment",
                        0),
            0u);
  EXPECT_EQ(slurp(wd_ / "_exp_r12/checkphases_tdbtxt_drive.txt"),
            "checkphases_tdbtxt_drive.txt\n \n phase not found: ky\n phase not found: q\n"
            " phase not found: cor\n");
}

// A translation file longer than the table stops the run naming the limit.
TEST_F(Golden, TranslationTableLimit) {
  lay_out("exp");
  std::ofstream trans(wd_ / "trans_tdb.txt");
  for (int i = 1; i <= 201; ++i) trans << "p" << i << "  P" << i << "\n";
  trans.close();
  EXPECT_NE(run({"answers.txt"}), 0);
  EXPECT_NE(slurp(wd_ / "screen.out").find("TRMAX = 200"), std::string::npos);
}
