#pragma once
// Memory of opening big pages (see big_page_bench.cpp).

// Opens the file in the document window and prints what it cost on one line.
int MemoryProbe(const char* path);
// Runs MemoryProbe in a fresh process of `self` for every shape at 5 and
// 50 MB and prints the table.
int MemoryTable(const char* self);
