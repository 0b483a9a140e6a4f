#pragma once
// The language the user reads, as the system tells it, for a program that
// speaks English and Chinese.

// Whether the user's language is Chinese. On POSIX the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty decides, as it does for every
// program's messages: Chinese when it begins with "zh" (zh_CN.UTF-8, zh_TW),
// anything else (C, POSIX, en_US.UTF-8) or none of them set not. On Windows
// the user's display language (GetUserDefaultUILanguage), Chinese of any
// region. Cannot fail.
bool UserReadsChinese();
