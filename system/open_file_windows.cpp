#include "system/open_file.h"

#include <fcntl.h>
#include <io.h>

#include "system/file_path.h"

int OpenFile(const std::string& name, int flags, int mode) { return _wopen(FilePath(name).c_str(), flags, mode); }
