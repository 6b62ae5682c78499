#pragma once
// Deterministic HTML pages for the benchmarks: the same bytes on every run and
// every machine, so that our timings and the other highlighters' can be set
// side by side.
#include <QString>
#include <string>
#include <vector>

struct BenchPage {
  std::string name;  // e.g. "lines-100KB", "oneline-1MB"; also the file name stem
  std::string size;  // "1KB", "100KB", "1MB", "5MB"
  bool oneLine = false;
  QString text;
};

// A page of roughly `bytes` characters (plain ASCII): nested tags, attributes
// with quoted and unquoted values, comments, <% %> blocks and text, ending
// with "</body></html>". With `oneLine` there is no line break at all;
// otherwise lines end with CR LF as in the text control.
QString GeneratePage(qsizetype bytes, bool oneLine);

// The pages the benchmarks run on: each size, many lines and one line.
const std::vector<BenchPage>& BenchPages();

// The shapes of big pages, as plain ASCII of about `bytes` characters:
//   short    many short lines (GeneratePage)
//   long     the same markup in lines of 200,000 characters (400,000 from 20 MB)
//   oneline  the same markup on one line
//   tag      one giant tag: "<p " then "a=b " pairs, then ">"
//   letters  one line of "a"
QString GenerateShape(const std::string& shape, qsizetype bytes);
const std::vector<std::string>& ShapeNames();

