#pragma once
// Standard input and output carrying bytes as they are. Windows starts a
// program's standard streams in text mode, which on input drops the CR of each
// CRLF and ends the input at the first byte 0x1A (Ctrl+Z), and on output
// writes each LF as CRLF (a CSV's CRLF as CR CR LF); POSIX streams carry bytes
// only.

// Makes standard input read as bytes. Nothing on POSIX. Cannot fail.
void ReadStandardInputAsBytes();

// Makes standard output write as bytes. Nothing on POSIX. Cannot fail.
void WriteStandardOutputAsBytes();
