// Every way a layout file can be wrong gives one error line naming the file and the place, and no node.

#include "stage/io/FileUtils.h"
#include "stage/layout/LayoutReader.h"
#include "stage/testing/TestHost.h"

#include "LogCapture.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

namespace {

using namespace stage;

// One faulty document and the error it must give. Rows fill the fields in this order, so a row
// that wants the whole line compared just leaves off the last one.
struct MalformedCase {
    // Printed on failure and also turned into the test's name, so labels must still differ once
    // spaces and punctuation have become underscores: "no root" and "no-root" would clash.
    const char* what;
    std::string document;
    std::string error; // the whole line, or its start when `prefixOnly`
    // Set where the message goes on with the JSON parser's own words, which the table does not pin
    // down.
    bool prefixOnly = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MalformedCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const MalformedCase& bad, std::ostream* out) {
    *out << bad.what;
}

// Puts `rest` directly behind the root value, so it must bring its own comma: a plain node with `,
// "autoplay": "Open"` gives {"version": 1, "root": {"class": "Node"}, "autoplay": "Open"}. Nothing
// checks the pieces, so a row can pass in whatever it wants to go wrong.
std::string withRoot(const std::string& root, const std::string& rest = "") {
    return R"({"version": 1, "root": )" + root + rest + "}";
}

// Places are paths with indexes from zero, so /root/children[1]/children[0] is the first child of
// the second child; faults of the document itself have no path. A fault inside a sub-layout starts
// with the inner file's name and ends with the place that included it. Since one line is expected
// per read, a new row should hold one fault, or rely on which is found first: the row with extra
// children names self.stgb, yet expects the complaint about 'children' and not the one about the
// file containing itself.
const MalformedCase kCases[] = {
    {"truncated JSON", R"({"version": 1, "root": )", "bad.stgb: malformed JSON: parse error at line 1", true},
    {"document not an object", "[1, 2]", "bad.stgb: the document must be an object"},
    {"no version", R"({"root": {"class": "Node"}})", "bad.stgb: key 'version' is missing"},
    {"later version", R"({"version": 2, "root": {"class": "Node"}})", "bad.stgb: unsupported version 2"},
    {"no root", R"({"version": 1})", "bad.stgb: key 'root' is missing"},
    {"misspelt document key", withRoot(R"({"class": "Node"})", R"(, "timeline": [])"),
     "bad.stgb: unknown key 'timeline'"},
    {"node without class", withRoot(R"({"class": "Node", "children": [{}]})"),
     "bad.stgb: /root/children[0]: key 'class' is missing"},
    {"unknown class", withRoot(R"({"class": "Node", "children": [{"class": "Node"}, {"class": "Sprit"}]})"),
     "bad.stgb: /root/children[1]: unknown class 'Sprit'"},
    {"property of the wrong type, deep down",
     withRoot(R"({"class": "Layer", "children": [{"class": "Node"}, {"class": "Node", "children": [
        {"class": "Node", "properties": {"rotation": "90"}}]}]})"),
     "bad.stgb: /root/children[1]/children[0]: property 'rotation' must be a number"},
    {"unknown property", withRoot(R"({"class": "Node", "properties": {"rotate": 90}})"),
     "bad.stgb: /root: unknown property 'rotate'"},
    {"layer property on a plain node", withRoot(R"({"class": "Node", "properties": {"touchEnabled": true}})"),
     "bad.stgb: /root: unknown property 'touchEnabled'"},
    {"position of one number", withRoot(R"({"class": "Node", "properties": {"position": [3]}})"),
     "bad.stgb: /root: property 'position' must be an array of 2 numbers"},
    {"opacity out of range", withRoot(R"({"class": "Node", "properties": {"opacity": 300}})"),
     "bad.stgb: /root: property 'opacity' must be an integer 0..255"},
    {"tag not an integer", withRoot(R"({"class": "Node", "properties": {"tag": 1.5}})"),
     "bad.stgb: /root: property 'tag' must be an integer"},
    {"colour channel too bright", withRoot(R"({"class": "Node", "properties": {"color": [0, 256, 0]}})"),
     "bad.stgb: /root: property 'color' must be [r, g, b] with integers 0..255"},
    {"unknown corner", withRoot(R"({"class": "Node", "properties": {"corner": "middle"}})"),
     "bad.stgb: /root: property 'corner' must be one of \"bottomLeft\", \"bottomRight\", \"topLeft\", "
     "\"topRight\""},
    {"unknown screen fit", withRoot(R"({"class": "Layer", "properties": {"screenFit": "fill"}})"),
     "bad.stgb: /root: property 'screenFit' must be one of \"none\", \"contain\", \"cover\", \"top\""},
    {"properties not an object", withRoot(R"({"class": "Node", "properties": [1]})"),
     "bad.stgb: /root: key 'properties' must be an object"},
    {"children not an array", withRoot(R"({"class": "Node", "children": {}})"),
     "bad.stgb: /root: key 'children' must be an array"},
    {"member without a name", withRoot(R"({"class": "Node", "member": {"target": "root"}})"),
     "bad.stgb: /root/member: key 'name' is missing"},
    {"member of an unknown target",
     withRoot(R"({"class": "Node", "member": {"name": "m_x", "target": "parent"}})"),
     "bad.stgb: /root/member: key 'target' must be one of \"root\", \"owner\""},
    {"boxed value not an integer", withRoot(R"({"class": "Node", "values": {"m_count": "3"}})"),
     "bad.stgb: /root/values: value 'm_count' must be an integer"},
    {"missing sub-layout", withRoot(R"({"class": "Node", "children": [{"layout": "missing.stgb"}]})"),
     "bad.stgb: /root/children[0]: sub-layout 'missing.stgb' cannot be read"},
    {"sub-layout with children of its own",
     withRoot(R"({"class": "Node", "children": [{"layout": "self.stgb", "children": []}]})"),
     "bad.stgb: /root/children[0]: a sub-layout takes its children from its own file; remove key 'children'"},
    {"fault inside a sub-layout",
     withRoot(R"({"class": "Node", "children": [{"layout": "broken_child.stgb"}]})"),
     "broken_child.stgb: /root/children[0]: property 'scale' must be a number or an array of 2 numbers"
     " (in the sub-layout at bad.stgb: /root/children[0])"},
    {"sub-layout containing itself", withRoot(R"({"class": "Node", "children": [{"layout": "self.stgb"}]})"),
     "self.stgb: /root/children[0]: sub-layout 'self.stgb' contains itself (in the sub-layout at bad.stgb: "
     "/root/children[0])"},
    {"timeline without duration", withRoot(R"({"class": "Node"})", R"(, "timelines": [{"name": "Loop"}])"),
     "bad.stgb: /timelines[0]: key 'duration' is missing"},
    {"timeline of no length",
     withRoot(R"({"class": "Node"})", R"(, "timelines": [{"name": "Loop", "duration": 0}])"),
     "bad.stgb: /timelines[0]: key 'duration' must be above 0"},
    {"timeline named twice",
     withRoot(R"({"class": "Node"})",
              R"(, "timelines": [{"name": "Loop", "duration": 1}, {"name": "Loop", "duration": 2}])"),
     "bad.stgb: /timelines[1]: timeline 'Loop' is named twice"},
    {"next timeline missing",
     withRoot(R"({"class": "Node"})", R"(, "timelines": [{"name": "Loop", "duration": 1, "next": "Lop"}])"),
     "bad.stgb: /timelines[0]: next timeline 'Lop' does not exist"},
    {"autoplay missing", withRoot(R"({"class": "Node"})", R"(, "autoplay": "Open")"),
     "bad.stgb: autoplay timeline 'Open' does not exist"},
    {"callback past the end",
     withRoot(
         R"({"class": "Node"})",
         R"(, "timelines": [{"name": "Win", "duration": 1, "callbacks": [{"time": 2, "name": "onWin"}]}])"),
     "bad.stgb: /timelines[0]/callbacks[0]: key 'time' must lie within the timeline"},
    {"key frames of an unknown timeline",
     withRoot(R"({"class": "Node", "animation": {"Jump": {}}})",
              R"(, "timelines": [{"name": "Loop", "duration": 1}])"),
     "bad.stgb: /root/animation/Jump: unknown timeline 'Jump'"},
    {"unknown animated property",
     withRoot(R"({"class": "Node", "animation": {"Loop": {"spin": []}}})",
              R"(, "timelines": [{"name": "Loop", "duration": 1}])"),
     "bad.stgb: /root/animation/Loop: unknown animated property 'spin'"},
    {"key frame value of the wrong type",
     withRoot(R"({"class": "Node", "animation": {"Loop": {"rotation": [{"time": 0, "value": [1, 2]}]}}})",
              R"(, "timelines": [{"name": "Loop", "duration": 1}])"),
     "bad.stgb: /root/animation/Loop/rotation[0]: key 'value' must be a number"},
    {"key frame past the end",
     withRoot(R"({"class": "Node", "animation": {"Loop": {"opacity": [{"time": 1.5, "value": 0}]}}})",
              R"(, "timelines": [{"name": "Loop", "duration": 1}])"),
     "bad.stgb: /root/animation/Loop/opacity[0]: key 'time' must lie within the timeline (0..1.0 s)"},
    {"key frames out of order",
     withRoot(
         R"({"class": "Node", "animation": {"Loop": {"visible": [{"time": 0.5, "value": true}, {"time": 0.2, "value": false}]}}})",
         R"(, "timelines": [{"name": "Loop", "duration": 1}])"),
     "bad.stgb: /root/animation/Loop/visible[1]: key frames must come in rising time"},
    {"unknown easing",
     withRoot(
         R"({"class": "Node", "animation": {"Loop": {"scale": [{"time": 0, "value": 1, "easing": "bounce"}]}}})",
         R"(, "timelines": [{"name": "Loop", "duration": 1}])"),
     "bad.stgb: /root/animation/Loop/scale[0]: key 'easing' must be one of \"linear\", \"instant\", \"in\", "
     "\"out\", \"inOut\""},
};

struct LayoutReaderErrors : ::testing::TestWithParam<MalformedCase> {
    // Built before the constructor body runs, so the host is already up when the resource root is
    // set.
    TestHost host;
    LayoutReaderErrors() {
        // Needed by the rows that name a sub-layout, since the outer document is passed as text.
        // The folder must hold self.stgb and broken_child.stgb, and must not hold missing.stgb.
        FileUtils::shared().setResourceRoot(testing_support::sourcePath("tests/fixtures/layout"));
    }
};

TEST_P(LayoutReaderErrors, GiveOneLineNamingTheFileAndThePlaceAndNoNode) {
    const MalformedCase& bad = GetParam();
    // Starts after the fixture's set-up, so only warnings from making the reader and from the read
    // itself are counted.
    testing_support::LogCapture log(LogLevel::Warning);
    // Only the engine's own classes are registered. A row that needs a known class has to use one
    // of those, such as Node or Layer.
    LayoutReader reader(NodeLoaderLibrary::withEngineLoaders());

    // The name is the one the expected errors begin with; the content comes from the row.
    const LayoutRead read = reader.readText(bad.document, "bad.stgb");

    EXPECT_FALSE(read);
    // Checked apart from the result as a whole, so that a read that fails late, for instance in a
    // timeline, cannot leave a manager behind.
    EXPECT_FALSE(read.animationManager);
    if (bad.prefixOnly) {
        // Cuts the actual error to the length of the expected start. If the error is shorter,
        // substr returns all of it and the comparison fails instead of throwing.
        EXPECT_EQ(read.error.substr(0, bad.error.size()), bad.error) << read.error;
    } else {
        EXPECT_EQ(read.error, bad.error);
    }
    // An ASSERT, because the next line indexes the first entry. A count of one also shows that a
    // fault in a sub-layout is not logged again by the file that includes it.
    ASSERT_EQ(log.lines().size(), 1u);
    // The caller and the log get the same text, so either is enough to find the fault.
    EXPECT_EQ(log.lines()[0], read.error);
}

// Makes a separate test of each row, so one wrong message does not hide the others and a single
// fault can be run by its name.
INSTANTIATE_TEST_SUITE_P(EachFault, LayoutReaderErrors, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MalformedCase>& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores. Each
                             // other character becomes one underscore, so "wrong type, deep down"
                             // turns into wrong_type__deep_down. Labels should stay in plain
                             // ASCII, as isalnum is not defined for negative char values.
                             for (const char c : std::string(info.param.what))
                                 name += std::isalnum(c) ? c : '_';
                             return name;
                         });

// The table goes through readText; here readFile fails before there is any document, so the error
// has a file name but no place in it.
TEST(LayoutReaderFile, AMissingFileGivesOneLineAndNoNode) {
    // A plain TEST gets nothing from the fixture above, so the host and the resource root are set
    // up again.
    TestHost host;
    FileUtils::shared().setResourceRoot(testing_support::sourcePath("tests/fixtures/layout"));
    testing_support::LogCapture log(LogLevel::Warning);
    // The reader is a temporary and is gone after this line; the result stands on its own.
    const LayoutRead read = LayoutReader(NodeLoaderLibrary::withEngineLoaders()).readFile("nowhere.stgb");
    EXPECT_FALSE(read);
    EXPECT_EQ(read.error, "nowhere.stgb: cannot be read");
    // Comparing whole vectors checks the number of lines and their text together, with no index
    // that could run past the end.
    EXPECT_EQ(log.lines(), std::vector<std::string>{read.error});
}

} // namespace
