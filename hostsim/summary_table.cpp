// Summary rows: the tab-separated row file, the text table and the HTML page.
#include "hostsim/summary_table.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "hostsim/markup_text.h"
#include "hostsim/text_file.h"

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

// The families of the page's index: the entries of each ("j4" joint 4, "d6" detail 6, "m18" macro 18), the joints
// harness's test entries that build a family's connections among them; a request of no family's entry goes to the
// last but one, an inquiry to the last.
struct Family {
  const char* id;
  const char* name;
  const char* entries;
};
const Family kFamilies[] = {
    {"purlin-cleats", "purlin cleat and sleeve joints", " j4 j28 j102 j107 j118 j119 j127 j128 j120 j163 "},
    {"packed-cleats", "packed cleat joints, detail 6 and the host joint wrapper",
     " j101 j106 j108 j110 j114 j115 d6 j105 "},
    {"rafter-cleats", "rafter cleat, web cleat and bracket joints", " j19 j103 j124 j125 j126 j109 j8 j157 "},
    {"ties", "ties, struts and bracing", " j23 j24 m6 m9 m10 m15 m94 m98 m99 m100 "},
    {"transfer", "production file transfer", " m18 m96 m97 "},
    {"eaves", "eaves stanchion, eaves strut and purlin restraints", " j27 m16 j178 "},
    {"cleats", "cleats and details", " j13 j20 j21 j22 j25 j26 d1 d3 d4 d5 m11 "},
    {"cladding", "side-rail cladding", " m31 m33 m34 m93 "},
    {"harness", "other test entries of the joints harness", ""},
    {"inquiries", "inquiries", ""},
};
constexpr size_t kHarnessFamily = sizeof kFamilies / sizeof kFamilies[0] - 2;

// The family of a request from its title ("joint N", "detail D (N)", "macro N" or "inquiry ...", then the rest).
size_t family_of(const std::string& title) {
  if (title.rfind("inquiry", 0) == 0) return kHarnessFamily + 1;
  const char* kinds[][2] = {{"joint ", "j"}, {"detail ", "d"}, {"macro ", "m"}};
  for (const auto& kind : kinds) {
    if (title.rfind(kind[0], 0) != 0) continue;
    const long n = std::strtol(title.c_str() + std::strlen(kind[0]), nullptr, 10) % 10000000;
    const std::string entry = std::string(" ") + kind[1] + std::to_string(n) + " ";
    for (size_t f = 0; f < kHarnessFamily; ++f)
      if (std::strstr(kFamilies[f].entries, entry.c_str())) return f;
  }
  return kHarnessFamily;
}

// A sample's name as a fragment identifier: letters, digits, '-' and '_' kept, anything else '-'.
std::string anchor_of(const std::string& model) {
  std::string out = model;
  for (char& ch : out)
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-' && ch != '_') ch = '-';
  return out;
}

// A picture's size from its first bytes: the viewBox's width and height (hostsim's pictures scale to the window
// they are shown in, so the root's own width and height are percentages), else the root's width and height. False
// when the file cannot be read or names neither.
bool picture_size(const std::string& path, long* width, long* height) {
  std::string text;
  if (!read_file_start(path, 1023, &text)) return false;
  const size_t svg = text.find("<svg");
  if (svg == std::string::npos) return false;
  double w = 0, h = 0;
  const size_t box = text.find("viewBox=\"", svg);
  if (box != std::string::npos && std::sscanf(text.c_str() + box + 9, "%*f %*f %lf %lf", &w, &h) == 2 && w > 0 &&
      h > 0) {
    *width = std::lround(w);
    *height = std::lround(h);
    return true;
  }
  const size_t wa = text.find(" width=\"", svg), ha = text.find(" height=\"", svg);
  if (wa == std::string::npos || ha == std::string::npos || std::sscanf(text.c_str() + wa + 8, "%lf", &w) != 1 ||
      std::sscanf(text.c_str() + ha + 9, "%lf", &h) != 1 || !(w > 0) || !(h > 0))
    return false;
  *width = std::lround(w);
  *height = std::lround(h);
  return true;
}

// One request's card: its title, status, messages, why it made nothing (once: the messages are left out when the
// reason already holds them) and its picture (its path taken relative to page_dir when it lies below it). The
// picture's address is in data-src: the page's script loads it as it comes near the window, so a page of hundreds
// of pictures opens at once; its width and height hold its place meanwhile.
void write_card(const SummaryRow& r, const std::string& page_dir, std::ostream& out) {
  namespace fs = std::filesystem;
  out << "<div class=\"card" << (r.explained ? "" : " unexplained") << "\">\n<h4>request " << r.request << ": "
      << markup_text(r.title) << "</h4>\n";
  // A request that never ran has no status and made nothing: what kept it from running is all there is to say.
  if (r.exit_status == kNotRun) {
    out << "<p class=\"nothing\">not run" << (r.why.empty() ? "" : ": " + markup_text(r.why)) << "</p>\n";
  } else {
    out << "<p>" << exit_word(r.exit_status) << ", status " << r.joint_status << ", made " << r.made << " objects"
        << (r.files ? ", wrote " + std::to_string(r.files) + " files" : "") << "</p>\n";
    if (!r.messages.empty() && (r.why.empty() || r.why.find(r.messages) == std::string::npos))
      out << "<p>" << markup_text(r.messages) << "</p>\n";
    if (!r.why.empty()) out << "<p class=\"nothing\">made nothing: " << markup_text(r.why) << "</p>\n";
  }
  if (!r.picture.empty()) {
    const fs::path rel = fs::path(r.picture).lexically_relative(page_dir);
    const std::string src = rel.empty() || rel.string().rfind("..", 0) == 0 ? r.picture : rel.generic_string();
    long width = 0, height = 0;
    // Named by aria-label until it is shown: an image with alt text and no source yet is laid out as that text,
    // not in the place its size holds, which moved the section an address names away from the window's top.
    out << "<a href=\"" << markup_text(src) << "\"><img data-src=\"" << markup_text(src) << "\" aria-label=\""
        << markup_text(r.model) << " request " << r.request << "\"";
    if (picture_size(r.picture, &width, &height)) out << " width=\"" << width << "\" height=\"" << height << "\"";
    out << "><noscript><img src=\"" << markup_text(src) << "\" alt=\"" << markup_text(r.model) << " request "
        << r.request << "\"></noscript></a>\n";
  }
  out << "</div>\n";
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
  // A plain file only, through a link as the user named it; a pipe is refused at once, never waited on.
  std::string lines;
  for (const SummaryRow& r : rows) lines += summary_line(r) + "\n";
  return append_text_file(path, "the summary", lines, error);
}

bool read_summary_rows(const std::string& path, std::vector<SummaryRow>* rows, std::string* error) {
  // A plain file only: a pipe or device put at the name while the runs went on is refused at once.
  std::string text;
  if (!read_text_file(path, "the summary", kLargestModelBytes, &text, error)) return false;
  std::istringstream in(text);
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

std::string row_status(const SummaryRow& r) {
  if (r.exit_status == kNotRun) return "not run";
  return r.joint_status == 0 ? "done" : r.joint_status == 1 ? "warning" : "failed";
}

SummaryCounts count_rows(const std::vector<SummaryRow>& rows) {
  SummaryCounts c;
  for (const SummaryRow& r : rows) {
    ++c.requests;
    if (r.exit_status == kNotRun) {
      ++c.not_run;
      continue;
    }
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
    std::string notes = r.why.empty() ? r.messages : "NOTHING MADE: " + r.why;
    if (!r.explained) notes = "NOTHING MADE, NO REASON GIVEN";
    if (r.exit_status == kNotRun) notes = "NOT RUN" + (r.why.empty() ? std::string() : ": " + r.why);
    std::snprintf(line, sizeof line, "%-30s %4zu  %-13s %-12s %5zu %5zu  ", cut(r.model, 30).c_str(), r.request,
                  exit_word(r.exit_status), row_status(r).c_str(), r.made, r.files);
    out << line << cut(notes, 160) << "\n";
  }
  const SummaryCounts c = count_rows(rows);
  out << "\n" << c.requests << " requests: " << c.requests - c.not_run - c.made_nothing
      << " made objects or wrote files, " << c.made_nothing << " made nothing (" << c.made_nothing - c.unexplained
      << " saying why, " << c.unexplained << " without a reason); " << c.not_answered << " not answered, "
      << c.no_entry << " with no such entry" << (c.not_run ? ", " + std::to_string(c.not_run) + " not run" : "")
      << "\n";
}

void write_summary_page(const std::vector<SummaryRow>& rows, const std::string& page_dir, std::ostream& out) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string dir = fs::absolute(page_dir, ec).string();
  const SummaryCounts c = count_rows(rows);
  // The samples in the order of the rows, each under the family of its first request.
  struct Sample {
    std::string model;
    std::vector<const SummaryRow*> rows;
  };
  std::vector<std::vector<Sample>> by_family(sizeof kFamilies / sizeof kFamilies[0]);
  for (const SummaryRow& r : rows) {
    bool known = false;
    for (auto& family : by_family)
      for (Sample& sample : family)
        if (sample.model == r.model) sample.rows.push_back(&r), known = true;
    if (!known) by_family[family_of(r.title)].push_back({r.model, {&r}});
  }
  out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>hostsim: every sample</title>\n"
      << "<style>\n"
      << "body{font-family:sans-serif;margin:16px;background:#f4f4f4;overflow-wrap:anywhere}\n"
      << "#index{background:white;border:1px solid #ccc;padding:8px 12px}\n"
      << "#index h2{font-size:17px;margin:4px 0}\n#index li{margin:3px 0;font-size:14px}\n"
      << "#index .samples a{margin-right:8px;font-size:13px}\n"
      << "section.family>h2{font-size:20px;margin:24px 0 8px 0;border-bottom:2px solid #999}\n"
      << "section.sample>h3{font-size:16px;margin:16px 0 6px 0}\n"
      << ".grid{display:grid;grid-template-columns:repeat(2,minmax(0,1fr));gap:16px}\n"
      << ".card{background:white;border:1px solid #ccc;padding:8px;min-width:0}\n"
      << ".card h4{font-size:15px;margin:0 0 4px 0}\n.card p{font-size:13px;margin:2px 0}\n"
      << ".card img{width:100%;height:auto;border:1px solid #ddd;margin-top:6px}\n"
      << ".nothing{color:#a40000}\n.unexplained{background:#ffe0e0}\n"
      << "</style>\n</head>\n<body>\n";
  out << "<h1>hostsim: every request of every sample</h1>\n<p id=\"counts\">" << c.requests
      << " requests: " << c.requests - c.not_run - c.made_nothing << " made objects or wrote files, "
      << c.made_nothing << " made nothing (" << c.unexplained << " without a reason), " << c.not_answered
      << " not answered, " << c.no_entry << " with no such entry"
      << (c.not_run ? ", " + std::to_string(c.not_run) + " not run" : "") << ".</p>\n";
  // The index: each family with its samples, linked to their sections.
  out << "<nav id=\"index\">\n<h2>Families</h2>\n<ul>\n";
  for (size_t f = 0; f < by_family.size(); ++f) {
    if (by_family[f].empty()) continue;
    size_t requests = 0;
    for (const Sample& sample : by_family[f]) requests += sample.rows.size();
    out << "<li><a href=\"#family-" << kFamilies[f].id << "\">" << kFamilies[f].name << "</a> ("
        << by_family[f].size() << (by_family[f].size() == 1 ? " sample, " : " samples, ") << requests
        << (requests == 1 ? " request" : " requests") << ")<br><span class=\"samples\">";
    for (const Sample& sample : by_family[f])
      out << "<a href=\"#sample-" << markup_text(anchor_of(sample.model)) << "\">" << markup_text(sample.model)
          << "</a> ";
    out << "</span></li>\n";
  }
  out << "</ul>\n</nav>\n";
  for (size_t f = 0; f < by_family.size(); ++f) {
    if (by_family[f].empty()) continue;
    out << "<section class=\"family\" id=\"family-" << kFamilies[f].id << "\">\n<h2>" << kFamilies[f].name
        << "</h2>\n";
    for (const Sample& sample : by_family[f]) {
      out << "<section class=\"sample\" id=\"sample-" << markup_text(anchor_of(sample.model)) << "\">\n<h3>"
          << markup_text(sample.model) << " (" << sample.rows.size()
          << (sample.rows.size() == 1 ? " request" : " requests") << ")</h3>\n<div class=\"grid\">\n";
      for (const SummaryRow* row : sample.rows) write_card(*row, dir, out);
      out << "</div>\n</section>\n";
    }
    out << "</section>\n";
  }
  // The pictures are asked for as they come within a window's height of the window: when the page loads (where the
  // section that the address names (after '#') will stand, as the browser scrolls there only once the page is read),
  // as it scrolls or is resized and as the address's anchor changes. The page measures where each picture lies
  // itself rather than waiting for the browser to report it, so those near the window when the page loads are asked
  // for before its load event, which waits for them. The page notes on its body how many pictures the browser shows,
  // whether each picture asked for has come ("data-pictures-near": "all loaded" or how many are still loading) and
  // where the section the address names stands in the window, again as each picture loads and as the page scrolls;
  // once it has loaded, how many links of the index name a section of the page and how wide the page is in the window.
  out << "<script>\n(function () {\n"
      << "  var waiting = Array.prototype.slice.call(document.querySelectorAll('img[data-src]')), asked = [];\n"
      << "  function note() {\n"
      << "    var shown = 0, all = document.images.length, loading = 0;\n"
      << "    for (var i = 0; i < all; ++i) if (document.images[i].complete && document.images[i].naturalWidth > 0) "
         "++shown;\n"
      << "    for (var j = 0; j < asked.length; ++j) if (!asked[j].complete) ++loading;\n"
      << "    document.body.setAttribute('data-pictures-shown', shown + ' of ' + all);\n"
      << "    document.body.setAttribute('data-pictures-near', loading ? loading + ' loading' : 'all loaded');\n"
      << "    if (location.hash) {\n"
      << "      var at = document.getElementById(location.hash.slice(1));\n"
      << "      document.body.setAttribute('data-landed', at ? location.hash.slice(1) + ' at ' + "
         "Math.round(at.getBoundingClientRect().top) : 'nowhere');\n    }\n  }\n"
      << "  function show(img) {\n"
      << "    img.src = img.getAttribute('data-src');\n"
      << "    img.alt = img.getAttribute('aria-label');\n"
      << "    img.removeAttribute('data-src');\n"
      << "    asked.push(img);\n  }\n"
      << "  // Asks for the pictures within a window's height of the window standing `top` below where it stands now.\n"
      << "  function askNear(top) {\n"
      << "    var high = window.innerHeight || document.documentElement.clientHeight;\n"
      << "    waiting = waiting.filter(function (img) {\n"
      << "      var box = img.getBoundingClientRect();\n"
      << "      if (box.bottom < top - high || box.top > top + 2 * high) return true;\n"
      << "      show(img);\n      return false;\n    });\n"
      << "    note();\n  }\n"
      << "  // Where the window will stand once the browser has scrolled to the section the address names.\n"
      << "  function anchorTop() {\n"
      << "    var at = location.hash && document.getElementById(location.hash.slice(1));\n"
      << "    if (!at) return 0;\n"
      << "    var high = window.innerHeight || document.documentElement.clientHeight;\n"
      << "    var room = document.documentElement.scrollHeight - high - window.pageYOffset;\n"
      << "    return Math.max(Math.min(at.getBoundingClientRect().top, room), -window.pageYOffset);\n  }\n"
      << "  document.addEventListener('load', function (e) { if (e.target.tagName === 'IMG') note(); }, true);\n"
      << "  document.addEventListener('error', function (e) { if (e.target.tagName === 'IMG') note(); }, true);\n"
      << "  window.addEventListener('scroll', function () { askNear(0); });\n"
      << "  window.addEventListener('resize', function () { askNear(0); });\n"
      << "  window.addEventListener('hashchange', function () { askNear(anchorTop()); });\n"
      << "  window.addEventListener('load', function () {\n"
      << "    askNear(0);\n"
      << "    var links = document.querySelectorAll('#index a'), land = 0;\n"
      << "    for (var k = 0; k < links.length; ++k) if (document.getElementById(links[k].hash.slice(1))) ++land;\n"
      << "    document.body.setAttribute('data-index-links', land + ' of ' + links.length);\n"
      << "    document.body.setAttribute('data-page-width', document.documentElement.scrollWidth + ' in ' + "
         "window.innerWidth);\n"
      << "  });\n"
      << "  askNear(anchorTop());\n"
      << "})();\n</script>\n"
      << "</body>\n</html>\n";
}

}  // namespace hostsim
