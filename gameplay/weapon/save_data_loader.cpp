#include "gameplay/weapon/save_data_loader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <system_error>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kPartsLineEnd = "\r\n";

// White space as the C locale's isspace sees it, whatever the process locale.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void SkipBlanks(std::string_view& text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
}

// Takes a leading "+" or "-"; true for "-".
bool TakeSign(std::string_view& text) {
    if (text.empty() || (text.front() != '+' && text.front() != '-')) return false;
    const bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

// The longest integer prefix after white space, as atoi reads it, but held
// within the limit instead of overflowing.
int IntField(std::string_view text, int limit) {
    SkipBlanks(text);
    const bool negative = TakeSign(text);
    std::int64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c)) break;
        value = std::min<std::int64_t>(value * 10 + (c - '0'), limit);
    }
    return static_cast<int>(negative ? -value : value);
}

// The longest floating-point prefix after white space, as atof reads it
// (decimal or hexadecimal), with the point as decimal separator under every
// locale. Infinities, NaNs and values out of double's range read as 0.
double FloatPrefix(std::string_view text) {
    SkipBlanks(text);
    const bool negative = TakeSign(text);
    // from_chars takes a sign of its own, which atof does not allow here.
    if (text.empty() || text.front() == '+' || text.front() == '-') return 0.0;
    auto format = std::chars_format::general;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        if (text.empty() || text.front() == '+' || text.front() == '-') return 0.0;
        format = std::chars_format::hex;
    }
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, format);
    if (result.ec != std::errc{} || !std::isfinite(value)) return 0.0;
    return negative ? -value : value;
}

float FloatField(std::string_view text, int limit) {
    const double value = std::clamp(FloatPrefix(text), -double(limit), double(limit));
    return static_cast<float>(value);
}

// A kind the game does not know is kept as read: every reader of a kind
// checks it (such a part has no image, such a gun never fires).
int KindField(std::string_view text) { return IntField(text, kPartValueLimit); }

// Hands out the comma-separated pieces of one line from the left; once the
// line is used up, every further field gets the last piece again, so "3,1"
// fills nine fields with 1 and an empty line gives zeros throughout.
class FieldReader {
public:
    explicit FieldReader(std::string_view line) : rest(line) {}

    std::string_view Next() {
        if (!usedUp) {
            const auto comma = rest.find(',');
            if (comma == std::string_view::npos) {
                last = rest;
                usedUp = true;
            } else {
                last = rest.substr(0, comma);
                rest.remove_prefix(comma + 1);
            }
        }
        return last;
    }

private:
    std::string_view rest;
    std::string_view last;
    bool usedUp = false;
};

// Calls `visit` for each line; LF, CR LF and a lone CR each end a line, and a
// last line without a line end counts. Returns early when `visit` says false.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    while (!text.empty()) {
        const auto end = text.find_first_of("\r\n");
        if (!visit(text.substr(0, end))) return;
        if (end == std::string_view::npos) return;
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
}

std::string_view FirstLine(std::string_view text) {
    std::string_view first;
    ForEachLine(text, [&](std::string_view line) {
        first = line;
        return false;
    });
    return first;
}

WeaponPartData ParsePartLine(std::string_view line, PartType listType, int position) {
    FieldReader fields(line);
    WeaponPartData part;
    fields.Next();  // the stored id: a part's id is its position in the list
    part.id = position;
    part.kind = KindField(fields.Next());
    fields.Next();  // the stored type: the file decides the list
    part.type = static_cast<int>(listType);
    part.level = IntField(fields.Next(), kPartValueLimit);
    part.reload = IntField(fields.Next(), kPartValueLimit);
    part.Atk = IntField(fields.Next(), kPartValueLimit);
    part.Def = IntField(fields.Next(), kPartValueLimit);
    part.reserved = FloatField(fields.Next(), kPartValueLimit);
    part.Heal = IntField(fields.Next(), kPartValueLimit);
    part.Tension = FloatField(fields.Next(), kPartValueLimit);
    return part;
}

void AppendInt(std::string& out, int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// "%f": fixed notation, six digits after the point, always a point.
void AppendFloat(std::string& out, float value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    out.append(buffer, result.ptr);
}

// A file that exists but cannot be read is moved out of the way under a name
// of its own, so that its bytes stay on disk when the defaults are written.
// One that could not be read only for the moment stays where it is.
CSaveDataLoader::FileOutcome ReadSaveFile(const std::string& path, std::string& text) {
    switch (platform::ReadFileText(path, kMaxSaveFileBytes, &text)) {
        case platform::FileRead::Read: return CSaveDataLoader::FileOutcome::Read;
        case platform::FileRead::Missing: return CSaveDataLoader::FileOutcome::Absent;
        case platform::FileRead::Transient: return CSaveDataLoader::FileOutcome::Kept;
        case platform::FileRead::Unreadable: break;
    }
    return platform::SetFileAside(path).empty() ? CSaveDataLoader::FileOutcome::Kept
                                                : CSaveDataLoader::FileOutcome::Absent;
}

int FitIndex(int index, int count) {
    if (count <= 0) return -1;
    return (index >= 0 && index < count) ? index : 0;
}

}  // namespace

void CSaveDataLoader::Clear() {
    stocks.clear();
    bodies.clear();
    barrels.clear();
}

CSaveDataLoader::ReadResult CSaveDataLoader::LoadAll(const std::string& stockPath,
                                                     const std::string& bodyPath,
                                                     const std::string& barrelPath,
                                                     const std::string& customPath) {
    ReadResult result;
    result.stock = ReadStockFile(stockPath);
    result.body = ReadBodyFile(bodyPath);
    result.barrel = ReadBarrelFile(barrelPath);
    result.custom = ReadCustomFile(customPath);
    return result;
}

CSaveDataLoader::FileOutcome CSaveDataLoader::ReadStockFile(const std::string& path) {
    return ReadPartsFile(path, PartType::Stock, stocks);
}

CSaveDataLoader::FileOutcome CSaveDataLoader::ReadBodyFile(const std::string& path) {
    return ReadPartsFile(path, PartType::Body, bodies);
}

CSaveDataLoader::FileOutcome CSaveDataLoader::ReadBarrelFile(const std::string& path) {
    return ReadPartsFile(path, PartType::Barrel, barrels);
}

CSaveDataLoader::FileOutcome CSaveDataLoader::ReadCustomFile(const std::string& path) {
    std::string text;
    const FileOutcome outcome = ReadSaveFile(path, text);
    if (outcome == FileOutcome::Read) custom = ParseCustom(text);
    return outcome;
}

CSaveDataLoader::FileOutcome CSaveDataLoader::ReadPartsFile(const std::string& path, PartType listType,
                                                            std::vector<WeaponPartData>& list) {
    std::string text;
    const FileOutcome outcome = ReadSaveFile(path, text);
    if (outcome == FileOutcome::Read) ParseParts(text, listType, list);
    return outcome;
}

bool CSaveDataLoader::WriteSaveFile(const std::string& path, std::string_view text) {
    return platform::ReplaceFile(path, text);
}

bool CSaveDataLoader::WriteSaveFiles(const std::array<std::string, 4>& texts) {
    std::vector<platform::FileContents> files;
    for (std::size_t i = 0; i < texts.size(); ++i) files.push_back({kSavePaths[i], texts[i]});
    return platform::ReplaceFiles(files);
}

void CSaveDataLoader::RemoveLeftoverTemporaries() {
    platform::RemoveLeftoverTemporaries(std::vector<std::string>(std::begin(kSavePaths), std::end(kSavePaths)));
}

bool CSaveDataLoader::WritePartsFile(const std::string& path, const std::vector<WeaponPartData>& list) {
    return WriteSaveFile(path, FormatParts(list));
}

bool CSaveDataLoader::WriteCustomFile(const std::string& path, const WeaponCustomData& record) {
    return WriteSaveFile(path, FormatCustom(record));
}

platform::FileLock CSaveDataLoader::LockSaveFolder() {
    return platform::FileLock(kSaveLockPath, kSaveLockWaitMilliseconds);
}

void CSaveDataLoader::ParseParts(std::string_view text, PartType listType,
                                 std::vector<WeaponPartData>& list) {
    ForEachLine(text, [&](std::string_view line) {
        list.push_back(ParsePartLine(line, listType, static_cast<int>(list.size())));
        return true;
    });
}

WeaponCustomData CSaveDataLoader::ParseCustom(std::string_view text) {
    FieldReader fields(FirstLine(text));
    WeaponCustomData record;
    record.stockIndex = IntField(fields.Next(), kCustomValueLimit);
    record.bodyIndex = IntField(fields.Next(), kCustomValueLimit);
    record.barrelIndex = IntField(fields.Next(), kCustomValueLimit);
    record.stockKind = KindField(fields.Next());
    record.bodyKind = KindField(fields.Next());
    record.barrelKind = KindField(fields.Next());
    record.reload = IntField(fields.Next(), kCustomValueLimit);
    record.Atk = IntField(fields.Next(), kCustomValueLimit);
    record.Def = IntField(fields.Next(), kCustomValueLimit);
    record.reserved = FloatField(fields.Next(), kCustomValueLimit);
    record.Heal = IntField(fields.Next(), kCustomValueLimit);
    record.Tension = FloatField(fields.Next(), kCustomValueLimit);
    return record;
}

std::string CSaveDataLoader::FormatParts(const std::vector<WeaponPartData>& list) {
    std::string text;
    for (const WeaponPartData& part : list) {
        AppendInt(text, part.id);
        for (int value : {part.kind, part.type, part.level, part.reload, part.Atk, part.Def}) {
            text += ',';
            AppendInt(text, value);
        }
        text += ',';
        AppendFloat(text, part.reserved);
        text += ',';
        AppendInt(text, part.Heal);
        text += ',';
        AppendFloat(text, part.Tension);
        text += kPartsLineEnd;
    }
    return text;
}

std::string CSaveDataLoader::FormatCustom(const WeaponCustomData& record) {
    std::string text;
    AppendInt(text, record.stockIndex);
    for (int value : {record.bodyIndex, record.barrelIndex, record.stockKind, record.bodyKind,
                      record.barrelKind, record.reload, record.Atk, record.Def}) {
        text += ',';
        AppendInt(text, value);
    }
    text += ',';
    AppendFloat(text, record.reserved);
    text += ',';
    AppendInt(text, record.Heal);
    text += ',';
    AppendFloat(text, record.Tension);
    return text;
}

bool CSaveDataLoader::FitIndicesToLists(WeaponCustomData& record, int stockCount, int bodyCount,
                                        int barrelCount) {
    const WeaponCustomData read = record;
    record.stockIndex = FitIndex(record.stockIndex, stockCount);
    record.bodyIndex = FitIndex(record.bodyIndex, bodyCount);
    record.barrelIndex = FitIndex(record.barrelIndex, barrelCount);
    return !(record == read);
}
