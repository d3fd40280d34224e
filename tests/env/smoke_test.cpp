/*
 * Checks one labla result: two letters and eight blanks give 2.
 */
#include <gtest/gtest.h>

#include "env/text.h"

TEST(Text, LablaCountsToLastNonBlank) { EXPECT_EQ(labla("AB        "), 2); }
