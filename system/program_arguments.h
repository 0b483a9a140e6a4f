#pragma once
// The program's command-line arguments as UTF-8 text.

#include <string>
#include <vector>

// The arguments after the program's name (`argc` and `argv` as main received
// them), each as UTF-8. On POSIX they are `argv` as given. On Windows they
// are read from the UTF-16 command line the program was started with and
// split as the system splits it (`argv` there holds the ANSI code page's
// lossy form, in which a name like 工资表.csv on a Western system is lost);
// a lone surrogate becomes U+FFFD. Cannot fail.
std::vector<std::string> ProgramArguments(int argc, char** argv);
