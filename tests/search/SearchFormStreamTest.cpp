#include "USearch.h"

#include <zel/platform/core/ObjectBinaryToText.h>
#include <zel/platform/core/TMemoryStream.h>

#include <QFile>

#include <gtest/gtest.h>
#include <memory>

namespace zel::test {
namespace {

// The search form read from its description writes the same description back: every class on
// it, the grid's columns, the data source's reference and the bound events stream both ways.
TEST(SearchFormStream, WritesBackItsOwnDescription)
{
    QFile source(QStringLiteral(ZEL_SEARCH_DFM));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString expected = QString::fromUtf8(source.readAll());

    std::unique_ptr<TSearchForm> form(TComponent::Create<TSearchForm>(nullptr));
    TMemoryStream image;
    image.WriteComponent(form.get());
    image.SetPosition(0);
    TMemoryStream text;
    ObjectBinaryToText(image, text);
    const QString written = QString::fromUtf8(text.Bytes());
    EXPECT_EQ(written.toStdString(), expected.toStdString());
}

} // namespace
} // namespace zel::test
