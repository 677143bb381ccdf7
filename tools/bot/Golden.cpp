/*
 * Turns plays into JSON lines, stores them plain or gzipped, reads them back and lists where two
 * plays differ. On the way out a PlayResult becomes a GoldenPlay, and the sorted plays are joined
 * into one text before the file is opened. On the way in the whole file is unpacked first and then
 * parsed line by line, with the first bad line ending the read. The same quoting serves the stored
 * rows and the reported differences.
 */
#include "Golden.h"

#include <rapidjson/document.h>
#include <zlib.h>

#include <algorithm>
#include <sstream>

#include "game/board/BoardGeometry.h"

namespace {
// Escapes just the quote and the backslash, so a"b becomes "a\"b". Rows must hold no control
// characters, since JSON does not allow them raw inside a string.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Presence and type are checked before each getter because rapidjson treats a missing member or a
// wrong type as a failed assertion, not as an error to return.
bool parsePlay(const std::string& line, GoldenPlay& p) {
    rapidjson::Document d;
    d.Parse(line.c_str(), line.size());
    if (d.HasParseError() || !d.IsObject()) return false;
    for (const char* key : {"level", "seed", "stars", "score", "movesUsed"})
        if (!d.HasMember(key) || !d[key].IsInt64()) return false;
    if (!d.HasMember("won") || !d["won"].IsBool() || !d.HasMember("board") || !d["board"].IsArray())
        return false;
    p.level = int(d["level"].GetInt64());
    p.seed = long(d["seed"].GetInt64());
    p.won = d["won"].GetBool();
    p.stars = int(d["stars"].GetInt64());
    p.score = int(d["score"].GetInt64());
    p.movesUsed = int(d["movesUsed"].GetInt64());
    p.board.clear();
    for (const auto& row : d["board"].GetArray()) {
        // p is half filled at this point; readGolden drops it when the parse fails.
        if (!row.IsString()) return false;
        p.board.emplace_back(row.GetString(), row.GetStringLength());
    }
    return true;
}

bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

GoldenPlay goldenOf(const PlayResult& r) {
    GoldenPlay p{r.level, r.seed, r.won, r.stars, r.score, r.movesUsed, {}};
    // getline takes the newline as an end mark, so "ab\ncd\n" gives two rows and no empty third
    // one.
    std::istringstream rows(r.board);
    for (std::string row; std::getline(rows, row);)
        p.board.push_back(row);
    return p;
}

std::string goldenLine(const GoldenPlay& p) {
    std::ostringstream out;
    out << "{\"level\":" << p.level << ",\"seed\":" << p.seed << ",\"won\":" << (p.won ? "true" : "false")
        << ",\"stars\":" << p.stars << ",\"score\":" << p.score << ",\"movesUsed\":" << p.movesUsed
        << ",\"board\":[";
    for (size_t i = 0; i < p.board.size(); ++i)
        out << (i ? "," : "") << quoted(p.board[i]);
    out << "]}\n";
    return out.str();
}

// The plays come by value, so sorting leaves the caller's list in its own order.
bool writeGolden(const std::string& path, std::vector<GoldenPlay> plays) {
    std::sort(plays.begin(), plays.end(), [](const GoldenPlay& a, const GoldenPlay& b) {
        // The level decides first and the seed breaks ties: level 2 seed 9 comes before level 3
        // seed 1. Two plays with the same level and seed have no fixed order between them.
        return std::make_pair(a.level, a.seed) < std::make_pair(b.level, b.seed);
    });
    std::string text;
    for (const GoldenPlay& p : plays)
        text += goldenLine(p);
    // zlib's gzip header holds no name and no time, so the bytes depend on the plays alone;
    // "T" writes the lines as they are.
    gzFile out = gzopen(path.c_str(), endsWith(path, ".gz") ? "wb9" : "wbT");
    if (!out) return false;
    // An empty list skips the write and still counts as written.
    bool written = text.empty() || gzwrite(out, text.data(), unsigned(text.size())) == int(text.size());
    // gzclose stands first so that it runs even after a failed write. It also flushes what zlib
    // still buffers, so its result is part of the success.
    return gzclose(out) == Z_OK && written;
}

bool readGolden(const std::string& path, std::vector<GoldenPlay>& plays, std::string& error) {
    // zlib's read mode passes a file without a gzip header through unchanged, which is how plain
    // files work here too.
    gzFile in = gzopen(path.c_str(), "rb");
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string text;
    char buffer[1 << 16];
    int n;
    while ((n = gzread(in, buffer, sizeof buffer)) > 0)
        text.append(buffer, size_t(n));
    // gzread gives 0 at the end and a negative number on an error. The outcome is kept before
    // closing, so the handle is released either way.
    bool broken = n < 0;
    gzclose(in);
    if (broken) {
        error = path + ": not a whole gzip file";
        return false;
    }
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counted before blank lines are skipped, so the number in the error matches the line in
        // the file.
        ++number;
        if (line.empty()) continue;
        GoldenPlay p;
        if (!parsePlay(line, p)) {
            error = path + ": line " + std::to_string(number) + ": not a play";
            return false;
        }
        // Plays are appended to what the caller passed in, and those read before a bad line stay
        // there when false is returned.
        plays.push_back(p);
    }
    return true;
}

// Level and seed are not compared, so the caller must pair up plays of the same level and seed.
std::vector<GoldenDifference> goldenDifferences(const GoldenPlay& expected, const GoldenPlay& got) {
    std::vector<GoldenDifference> out;
    auto field = [&out](const char* name, auto e, auto g) {
        if (e != g) out.push_back({name, std::to_string(e), std::to_string(g)});
    };
    if (expected.won != got.won)
        out.push_back({"won", expected.won ? "true" : "false", got.won ? "true" : "false"});
    field("stars", expected.stars, got.stars);
    field("score", expected.score, got.score);
    field("movesUsed", expected.movesUsed, got.movesUsed);
    // With different row counts the rows cannot be matched by index, so the count alone is
    // reported and the row comparison is skipped.
    if (expected.board.size() != got.board.size()) {
        out.push_back(
            {"board rows", std::to_string(expected.board.size()), std::to_string(got.board.size())});
        return out;
    }
    // Rows are stored top first but named from the bottom: index 0 is row kRows - 1, and index 2
    // is row kRows - 3.
    for (size_t i = 0; i < expected.board.size(); ++i)
        if (expected.board[i] != got.board[i])
            out.push_back({"board row " + std::to_string(board::kRows - 1 - int(i)),
                           quoted(expected.board[i]), quoted(got.board[i])});
    return out;
}
