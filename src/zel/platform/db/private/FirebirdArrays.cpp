/*
 * Moves whole Firebird arrays between the engine's slices, which are flat buffers of equal-sized
 * elements, and nested QVariantLists. Both directions first look up the element type and bounds of
 * the column, since the descriptor fixes the size of the buffer and the coding of its elements.
 * Read fetches the slice and nests its elements by dimension; Write flattens the list, checks the
 * count, encodes the elements and stores a new array. A failed API call leaves its reason in
 * status, a failed check here leaves it in error.
 */
#include <zel/platform/db/private/FirebirdArrays.h>

#include <zel/platform/db/private/FirebirdValues.h>

#include <QDateTime>
#include <cmath>
#include <cstring>
#include <vector>

namespace zel::FirebirdArrays {

namespace {

// The element type and bounds of the array column that var stands for.
bool lookUp(isc_db_handle *database, isc_tr_handle *transaction, const XSQLVAR &var,
            ISC_ARRAY_DESC &desc, ISC_STATUS *status)
{
    // The names in an XSQLVAR come with a length and need not end in NUL; the QByteArray copies
    // give the call terminated strings.
    const QByteArray relation(var.relname, var.relname_length);
    const QByteArray column(var.sqlname, var.sqlname_length);
    return isc_array_lookup_bounds(status, database, transaction, relation.constData(),
                                   column.constData(), &desc) == 0;
}

// Bytes of one element in a slice; a VARCHAR element is its text padded with NULs to its
// length and two bytes more.
size_t elementSize(const ISC_ARRAY_DESC &desc)
{
    switch (desc.array_desc_dtype) {
    case blr_varying:
    case blr_varying2:
        return size_t(desc.array_desc_length) + 2;
    default:
        return desc.array_desc_length;
    }
}

// Elements per dimension. Both bounds belong to the array, hence the + 1: bounds 0 to 3 give 4.
std::vector<int> extents(const ISC_ARRAY_DESC &desc)
{
    std::vector<int> sizes;
    for (int i = 0; i < desc.array_desc_dimensions; ++i)
        sizes.push_back(desc.array_desc_bounds[i].array_bound_upper -
                        desc.array_desc_bounds[i].array_bound_lower + 1);
    return sizes;
}

// The product of the extents: {2, 3} gives 6. Without dimensions it is 1, so an empty list has to
// be caught by the caller. A negative extent counts as 0, as it would turn into a huge size_t.
size_t elementCount(const std::vector<int> &sizes)
{
    size_t count = 1;
    for (int size : sizes)
        count *= size_t(std::max(size, 0));
    return count;
}

// Copies the bytes out because an element may lie at an address that is not aligned for T; reading
// through a cast pointer would be undefined there. put does the same for writing.
template <typename T> T at(const char *data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

template <typename T> void put(char *data, T value)
{
    std::memcpy(data, &value, sizeof value);
}

double powerOfTen(int exponent)
{
    return std::pow(10.0, exponent);
}

// A negative scale marks a decimal kept as a whole number: 12345 with scale -2 becomes the double
// 123.45. With no such scale the number stays whole.
QVariant elementValue(const ISC_ARRAY_DESC &desc, const char *data)
{
    const int scale = desc.array_desc_scale;
    switch (desc.array_desc_dtype) {
    case blr_short:
        return scale < 0 ? QVariant(at<short>(data) * powerOfTen(scale))
                         : QVariant(int(at<short>(data)));
    case blr_long:
        return scale < 0 ? QVariant(at<ISC_LONG>(data) * powerOfTen(scale))
                         : QVariant(int(at<ISC_LONG>(data)));
    case blr_int64:
        return scale < 0 ? QVariant(double(at<ISC_INT64>(data)) * powerOfTen(scale))
                         : QVariant(qlonglong(at<ISC_INT64>(data)));
    case blr_float:
        return double(at<float>(data));
    case blr_double:
    case blr_d_float:
        return at<double>(data);
    case blr_sql_date:
        return FirebirdValues::DateOf(at<ISC_DATE>(data));
    case blr_sql_time:
        return FirebirdValues::TimeOf(at<ISC_TIME>(data));
    case blr_timestamp:
        return FirebirdValues::DateTimeOf(at<ISC_TIMESTAMP>(data));
    case blr_bool:
        return *data != 0;
    case blr_text:
    case blr_text2: {
        // The slice pads to the bytes of the longest text, not to the characters of the column:
        // the padding goes, as the engine ignores it when it compares.
        qsizetype end = desc.array_desc_length;
        while (end > 0 && data[end - 1] == ' ')
            --end;
        return QString::fromUtf8(data, end);
    }
    default: {
        // The text ends at the first NUL, or at the element's full size when it has none, so the
        // search can't run into the next element.
        const size_t size = elementSize(desc);
        return QString::fromUtf8(data, qsizetype(strnlen(data, size)));
    }
    }
}

// Encodes value at data in the form elementValue reads back. The caller provides elementSize(desc)
// bytes there.
bool setElement(const ISC_ARRAY_DESC &desc, char *data, const QVariant &value, QString &error)
{
    // Undoes the scale: with -2 the factor is 100, and 123.45 is stored as 12345. The product is
    // rounded, not cut, as a double may hold it slightly below the whole number.
    const double factor = powerOfTen(-desc.array_desc_scale);
    switch (desc.array_desc_dtype) {
    case blr_short:
        put(data, short(std::lround(value.toDouble() * factor)));
        return true;
    case blr_long:
        put(data, ISC_LONG(std::lround(value.toDouble() * factor)));
        return true;
    case blr_int64:
        // Unscaled 64-bit numbers bypass double, which can't hold every whole number past 2^53.
        put(data, desc.array_desc_scale < 0 ? ISC_INT64(std::llround(value.toDouble() * factor))
                                            : ISC_INT64(value.toLongLong()));
        return true;
    case blr_float:
        put(data, float(value.toDouble()));
        return true;
    case blr_double:
    case blr_d_float:
        put(data, value.toDouble());
        return true;
    case blr_sql_date:
        put(data, FirebirdValues::IscDate(value.toDate()));
        return true;
    case blr_sql_time:
        put(data, FirebirdValues::IscTime(value.toTime()));
        return true;
    case blr_timestamp:
        put(data, FirebirdValues::IscTimestamp(value.toDateTime()));
        return true;
    case blr_bool:
        *data = value.toBool() ? 1 : 0;
        return true;
    case blr_text:
    case blr_text2:
    case blr_varying:
    case blr_varying2:
    case blr_cstring: {
        const QByteArray text = value.toString().toUtf8();
        // The limit is in bytes of UTF-8, not characters: "é" takes two.
        if (text.size() > desc.array_desc_length) {
            error = QStringLiteral("the text \"%1\" is longer than an element of the array")
                        .arg(value.toString());
            return false;
        }
        const bool fixed = desc.array_desc_dtype == blr_text || desc.array_desc_dtype == blr_text2;
        // Fixed texts are padded with spaces. The others get NULs over the whole element, the two
        // extra bytes of a VARCHAR included, which is where elementValue finds the end of the
        // text.
        std::memset(data, fixed ? ' ' : 0, elementSize(desc));
        std::memcpy(data, text.constData(), size_t(text.size()));
        return true;
    }
    default:
        error = QStringLiteral("arrays of this element type are not supported");
        return false;
    }
}

// The elements of a nested list, in order.
void flatten(const QVariantList &list, QVariantList &elements)
{
    // Goes depth first, so [[1, 2], [3, 4]] and [1, 2, 3, 4] give the same elements. The nesting
    // isn't compared with the dimensions of the array.
    for (const QVariant &item : list) {
        if (item.typeId() == QMetaType::QVariantList)
            flatten(item.toList(), elements);
        else
            elements << item;
    }
}

// Builds the list of one dimension. data is a reference shared by the whole recursion and moves on
// by one element at the innermost level, so the last subscript varies fastest: with sizes {2, 3}
// the first inner list takes elements 0 to 2, the second 3 to 5.
QVariantList nest(const ISC_ARRAY_DESC &desc, const std::vector<int> &sizes, size_t dimension,
                  const char *&data)
{
    QVariantList list;
    const size_t size = elementSize(desc);
    for (int i = 0; i < sizes[dimension]; ++i) {
        if (dimension + 1 < sizes.size()) {
            list << QVariant(nest(desc, sizes, dimension + 1, data));
        } else {
            list << elementValue(desc, data);
            data += size;
        }
    }
    return list;
}

} // namespace

bool Read(isc_db_handle *database, isc_tr_handle *transaction, const XSQLVAR &var, QVariant &value,
          ISC_STATUS *status, QString &error)
{
    ISC_ARRAY_DESC desc{};
    if (!lookUp(database, transaction, var, desc, status))
        return false;
    const std::vector<int> sizes = extents(desc);
    // nest reads sizes[0] at once, so it must not be called without a dimension.
    if (sizes.empty()) {
        error = QStringLiteral("the array has no dimensions");
        return false;
    }
    // At least one byte, so that the call gets a real buffer even when an extent is 0.
    std::vector<char> buffer(std::max<size_t>(elementCount(sizes) * elementSize(desc), 1));
    auto length = ISC_LONG(buffer.size());
    // For an array column sqldata holds the array's id, not its elements. The null indicator isn't
    // looked at here, so the caller has to rule out a null first.
    auto id = at<ISC_QUAD>(var.sqldata);
    if (isc_array_get_slice(status, database, transaction, &id, &desc, buffer.data(), &length) != 0)
        return false;
    const char *data = buffer.data();
    value = nest(desc, sizes, 0, data);
    return true;
}

bool Write(isc_db_handle *database, isc_tr_handle *transaction, const XSQLVAR &var,
           const QVariantList &value, ISC_QUAD &id, ISC_STATUS *status, QString &error)
{
    ISC_ARRAY_DESC desc{};
    if (!lookUp(database, transaction, var, desc, status))
        return false;
    QVariantList elements;
    flatten(value, elements);
    const size_t count = elementCount(extents(desc));
    // The loop below takes one element for each place in the slice; a shorter list would be read
    // past its end.
    if (size_t(elements.size()) != count) {
        error =
            QStringLiteral("the array takes %1 elements, not %2").arg(count).arg(elements.size());
        return false;
    }
    const size_t size = elementSize(desc);
    std::vector<char> buffer(std::max<size_t>(count * size, 1));
    for (size_t i = 0; i < count; ++i)
        if (!setElement(desc, buffer.data() + i * size, elements[qsizetype(i)], error))
            return false;
    auto length = ISC_LONG(buffer.size());
    // A zero id asks the engine to create an array; the call then puts the new id here.
    id = ISC_QUAD{};
    return isc_array_put_slice(status, database, transaction, &id, &desc, buffer.data(), &length) ==
           0;
}

} // namespace zel::FirebirdArrays
