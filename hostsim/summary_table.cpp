// Summary rows: the tab-separated row file, the text table and the HTML page.
#include "hostsim/summary_table.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "hostsim/markup_text.h"

namespace hostsim {

namespace {

std::string flat(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return out;
}

bool whole(const std::string& s, long* v) {
  if (s.empty()) return false;
  char* end = nullptr;
  *v = std::strtol(s.c_str(), &end, 10);
  return *end == '\0';
}

// Cut to n characters, "..." at the end of what was cut.
std::string cut(const std::string& s, size_t n) { return s.size() <= n ? s : s.substr(0, n - 3) + "..."; }

const char* exit_word(int status) {
  return status == 0 ? "answered" : status == 3 ? "no such entry" : status == kNotRun ? "not run" : "no answer";
}

}  // namespace

std::string summary_line(const SummaryRow& r) {
  std::ostringstream o;
  o << flat(r.model) << '\t' << r.request << '\t' << flat(r.title) << '\t' << r.exit_status << '\t' << r.joint_status
    << '\t' << r.made << '\t' << r.files << '\t' << flat(r.messages) << '\t' << flat(r.why) << '\t'
    << (r.explained ? 1 : 0) << '\t' << flat(r.picture);
  return o.str();
}

bool parse_summary_line(const std::string& line, SummaryRow* r) {
  std::vector<std::string> f;
  size_t at = 0;
  while (true) {
    const size_t tab = line.find('\t', at);
    f.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
    if (tab == std::string::npos) break;
    at = tab + 1;
  }
  long n[6];
  if (f.size() != 11 || !whole(f[1], &n[0]) || !whole(f[3], &n[1]) || !whole(f[4], &n[2]) || !whole(f[5], &n[3]) ||
      !whole(f[6], &n[4]) || !whole(f[9], &n[5]) || n[0] < 0 || n[3] < 0 || n[4] < 0)
    return false;
  r->model = f[0];
  r->request = static_cast<size_t>(n[0]);
  r->title = f[2];
  r->exit_status = static_cast<int>(n[1]);
  r->joint_status = static_cast<int>(n[2]);
  r->made = static_cast<size_t>(n[3]);
  r->files = static_cast<size_t>(n[4]);
  r->messages = f[7];
  r->why = f[8];
  r->explained = n[5] != 0;
  r->picture = f[10];
  return true;
}

bool append_summary_rows(const std::string& path, const std::vector<SummaryRow>& rows, std::string* error) {
  std::ofstream out(path, std::ios::app | std::ios::binary);
  for (const SummaryRow& r : rows) out << summary_line(r) << '\n';
  out.flush();
  if (out) return true;
  *error = "cannot write the summary " + path;
  return false;
}

bool read_summary_rows(const std::string& path, std::vector<SummaryRow>* rows, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read the summary " + path;
    return false;
  }
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    SummaryRow r;
    if (!parse_summary_line(line, &r)) {
      *error = path + ":" + std::to_string(n) + ": not a summary row";
      return false;
    }
    rows->push_back(r);
  }
  return true;
}

SummaryCounts count_rows(const std::vector<SummaryRow>& rows) {
  SummaryCounts c;
  for (const SummaryRow& r : rows) {
    ++c.requests;
    if (!r.why.empty()) ++c.made_nothing;
    if (!r.explained) ++c.unexplained;
    if (r.exit_status == 1) ++c.not_answered;
    if (r.exit_status == 3) ++c.no_entry;
  }
  return c;
}

void write_summary_table(const std::vector<SummaryRow>& rows, std::ostream& out) {
  char line[512];
  std::snprintf(line, sizeof line, "%-30s %4s  %-13s %-12s %5s %5s  %s\n", "model", "req", "exit", "status", "made",
                "files", "messages / why nothing");
  out << line;
  for (const SummaryRow& r : rows) {
    const char* status = r.joint_status == 0 ? "done" : r.joint_status == 1 ? "warning" : "failed";
    std::string notes = r.why.empty() ? r.messages : "NOTHING MADE: " + r.why;
    if (!r.explained) notes = "NOTHING MADE, NO REASON GIVEN";
    std::snprintf(line, sizeof line, "%-30s %4zu  %-13s %-12s %5zu %5zu  ", cut(r.model, 30).c_str(), r.request,
                  exit_word(r.exit_status), status, r.made, r.files);
    out << line << cut(notes, 160) << "\n";
  }
  const SummaryCounts c = count_rows(rows);
  out << "\n" << c.requests << " requests: " << c.requests - c.made_nothing << " made objects or wrote files, "
      << c.made_nothing << " made nothing (" << c.made_nothing - c.unexplained << " saying why, " << c.unexplained
      << " without a reason); " << c.not_answered << " not answered, " << c.no_entry << " with no such entry\n";
}

void write_summary_page(const std::vector<SummaryRow>& rows, const std::string& page_dir, std::ostream& out) {
  namespace fs = std::filesystem;
  const SummaryCounts c = count_rows(rows);
  out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>hostsim: every sample</title>\n"
      << "<style>\n"
      << "body{font-family:sans-serif;margin:16px;background:#f4f4f4}\n"
      << ".grid{display:grid;grid-template-columns:repeat(2,minmax(0,1fr));gap:16px}\n"
      << ".card{background:white;border:1px solid #ccc;padding:8px}\n"
      << ".card h2{font-size:15px;margin:0 0 4px 0}\n.card p{font-size:13px;margin:2px 0}\n"
      << ".card img{width:100%;height:auto;border:1px solid #ddd;margin-top:6px}\n"
      << ".nothing{color:#a40000}\n.unexplained{background:#ffe0e0}\n"
      << "</style>\n</head>\n<body>\n";
  out << "<h1>hostsim: every request of every sample</h1>\n<p id=\"counts\">" << c.requests
      << " requests: " << c.requests - c.made_nothing << " made objects or wrote files, " << c.made_nothing
      << " made nothing (" << c.unexplained << " without a reason), " << c.not_answered << " not answered, "
      << c.no_entry << " with no such entry.</p>\n<div class=\"grid\">\n";
  for (const SummaryRow& r : rows) {
    out << "<div class=\"card" << (r.explained ? "" : " unexplained") << "\">\n<h2>" << markup_text(r.model)
        << ", request " << r.request << "</h2>\n<p>" << markup_text(r.title) << "</p>\n<p>" << exit_word(r.exit_status)
        << ", status " << r.joint_status << ", made " << r.made << " objects"
        << (r.files ? ", wrote " + std::to_string(r.files) + " files" : "") << "</p>\n";
    if (!r.messages.empty()) out << "<p>" << markup_text(r.messages) << "</p>\n";
    if (!r.why.empty()) out << "<p class=\"nothing\">made nothing: " << markup_text(r.why) << "</p>\n";
    if (!r.picture.empty()) {
      std::error_code ec;
      const fs::path rel = fs::path(r.picture).lexically_relative(fs::absolute(page_dir, ec));
      const std::string src = rel.empty() || rel.string().rfind("..", 0) == 0 ? r.picture : rel.generic_string();
      out << "<a href=\"" << markup_text(src) << "\"><img src=\"" << markup_text(src) << "\" alt=\""
          << markup_text(r.model) << " request " << r.request << "\" loading=\"eager\"></a>\n";
    }
    out << "</div>\n";
  }
  // Once the page has loaded, it notes on its body how many pictures the browser could show.
  out << "</div>\n<script>\nwindow.addEventListener('load', function () {\n"
      << "  var shown = 0, all = document.images.length;\n"
      << "  for (var i = 0; i < all; ++i) if (document.images[i].complete && document.images[i].naturalWidth > 0) "
         "++shown;\n"
      << "  document.body.setAttribute('data-pictures-shown', shown + ' of ' + all);\n});\n</script>\n"
      << "</body>\n</html>\n";
}

}  // namespace hostsim
