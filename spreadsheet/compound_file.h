#pragma once
// Files a spreadsheet keeps in an OLE compound file (a small file system in
// one file, its streams named in a directory): an Excel 97-2003 workbook
// (.xls) and a password-protected workbook (an encrypted .xlsx). The planner
// reads neither; it says which one it was given, so that the user knows what
// to do, instead of taking it for text.

#include <string>
#include <string_view>

#include "system/random_access_file.h"

// Whether `bytes`, the start of a file, are those of a compound file (its
// eight-byte signature).
bool LooksLikeCompoundFile(std::string_view bytes);

enum class CompoundFileKind {
  Unknown,            // not told by its directory (unreadable there, or read from a pipe)
  BinaryWorkbook,     // a stream "Workbook" (Excel 97 on) or "Book" (Excel 5 and 95)
  EncryptedWorkbook,  // streams "EncryptionInfo" and "EncryptedPackage": a workbook behind a password
};

// What the compound file `file` holds, by its directory's stream names.
// Reads only the header, the directory and the allocation table's sectors
// that chain it; stops at any damage (a sector beyond the file, a chain that
// loops) and tells by what it has read. Cannot fail.
CompoundFileKind KindOfCompoundFile(RandomAccessFile& file);
