// Compound files told apart by their directories, as spreadsheets and a
// script beside them lay them out: the directory after the streams, spanning
// sectors, in sectors of either size, damaged.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "spreadsheet/compound_file.h"
#include "system/descriptor_file.h"
#include "tests/batch/batch_process.h"
#include "tests/batch/test_workbooks.h"

namespace {

// Checks that a compound file is classified by the stream names in its directory. One test writes
// files of known kinds and compares the answer for each; the other damages a single good file in
// several ways and expects Unknown. Both go through this helper, which keeps the descriptor open
// until the kind has been read.
CompoundFileKind KindOf(const std::filesystem::path& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns
  // one.
  EXPECT_GE(fd, 0) << path;
  DescriptorFile file(fd);
  const CompoundFileKind kind = KindOfCompoundFile(file);
  close(fd);
  return kind;
}

TEST(CompoundFile, ToldByTheStreamsItsDirectoryNames) {
  struct Case {
    const char* name;
    const char* kind;
    const char* options;
    CompoundFileKind expected;
  };
  // A directory entry takes 128 bytes, so a 4096-byte sector holds 32 and 40 fillers push the
  // names into the second.
  const Case cases[] = {
      {"an Excel 97-2003 workbook, by xlwt", "xls", "", CompoundFileKind::BinaryWorkbook},
      {"a workbook behind a password", "encrypted", "", CompoundFileKind::EncryptedWorkbook},
      {"its names in the directory's fourth sector", "encrypted", "--fillers 9", CompoundFileKind::EncryptedWorkbook},
      {"in sectors of 4096 bytes, its names in the second", "encrypted", "--sector 4096 --fillers 40",
       CompoundFileKind::EncryptedWorkbook},
      {"a directory whose chain loops, read once round", "encrypted", "--fillers 9 --loop",
       CompoundFileKind::EncryptedWorkbook},
      {"a document of neither", "other", "--fillers 9", CompoundFileKind::Unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    WriteCompoundFile(folder / "file", c.kind, c.options);
    std::string start = ReadFile(folder / "file").substr(0, 8);
    EXPECT_TRUE(LooksLikeCompoundFile(start));
    EXPECT_EQ(KindOf(folder / "file"), c.expected);
  }
}

TEST(CompoundFile, DamageEndsTheReadingUntold) {
  ScratchFolder folder;
  // Undamaged, this file reads as EncryptedWorkbook (see the test above), so Unknown below comes
  // from the damage alone.
  WriteCompoundFile(folder / "book", "encrypted", "--fillers 9");
  const std::string whole = ReadFile(folder / "book");
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string beyond = whole;
  // Little-endian 0x0FFFFFF0; at 512 bytes a sector that lies over 100 GB in.
  beyond.replace(0x30, 4, "\xF0\xFF\xFF\x0F", 4);  // the first directory sector far beyond the file
  std::string badShift = whole;
  // The sector size is stored as a power of two: 20 means 1 MiB, where 9 (512) or 12 (4096) is
  // normal.
  badShift[0x1E] = 20;
  const Case cases[] = {
      {"cut short after its header", whole.substr(0, 512)},
      {"cut short before its header ends", whole.substr(0, 100)},
      {"its directory beyond the file", beyond},
      {"sectors of a size no writer uses", badShift},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(folder / "damaged", c.bytes);
    EXPECT_EQ(KindOf(folder / "damaged"), CompoundFileKind::Unknown);
  }
}

}  // namespace
