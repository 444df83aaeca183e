#include "engine/net/MultipartForm.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(MultipartForm, EncodesTextPartsInOrderBetweenBoundaries) {
    MultipartForm form;
    form.Add("a", "1");
    form.Add("a", "");
    const std::string b = form.boundary();
    EXPECT_EQ(form.ContentType(), "multipart/form-data; boundary=" + b);
    EXPECT_EQ(form.Encode(), "--" + b + "\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n" +
                                 "--" + b + "\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n\r\n" +
                                 "--" + b + "--\r\n");
}

TEST(MultipartForm, EmptyFormIsTheClosingBoundaryAlone) {
    MultipartForm form;
    EXPECT_EQ(form.Encode(), "--" + form.boundary() + "--\r\n");
}

TEST(MultipartForm, BoundaryChangesWhenAValueContainsIt) {
    MultipartForm form;
    form.Add("first", "plain");
    const std::string old = form.boundary();
    form.Add("second", "x--" + old + "y");
    EXPECT_NE(form.boundary(), old);
    EXPECT_EQ(form.fields()[1].second.find(form.boundary()), std::string::npos);
    EXPECT_EQ(form.ContentType(), "multipart/form-data; boundary=" + form.boundary());
}

TEST(MultipartForm, NameCannotBreakOutOfItsHeader) {
    MultipartForm form;
    form.Add("a\"b\r\nX-Evil: 1", "v");
    EXPECT_NE(form.Encode().find("name=\"a%22b%0D%0AX-Evil: 1\"\r\n\r\nv\r\n"), std::string::npos);
}

}  // namespace
