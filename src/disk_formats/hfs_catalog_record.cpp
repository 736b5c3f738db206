/*
 * Decodes one catalog leaf record from a node. It reads the key's parent ID and name, then the
 * data record's type and, for a folder or file, the fields the browser shows. Every read is first
 * checked against the 512-byte node, so a bad offset or length gives nullopt instead of a read
 * past the node.
 */
#include "disk_formats/hfs_catalog_record.h"

#include <algorithm>

#include "disk_formats/hfs_catalog_layout.h"
#include "platform/base/byte_order.h"

namespace duvo::disk_formats {

namespace {
bool Fits(std::size_t offset, std::size_t size) {
    return offset + size <= kHfsNodeBytes;
}
}  // namespace

std::optional<HfsCatalogRecord> ReadCatalogRecord(HfsNode node, std::size_t recordOffset) {
    const std::size_t nameAt = recordOffset + kCkrCName;
    // Checking the name's length byte also covers ckrParID, which ends just before it.
    if (!Fits(nameAt, 1)) return std::nullopt;
    const std::size_t nameLength = std::min<std::size_t>(node[nameAt], kMaxHfsNameLength);
    if (!Fits(nameAt + 1, nameLength)) return std::nullopt;

    HfsCatalogRecord record;
    record.parentId = base::LoadBe32(node, recordOffset + kCkrParID);
    record.name.assign(node.begin() + static_cast<std::ptrdiff_t>(nameAt + 1),
                       node.begin() + static_cast<std::ptrdiff_t>(nameAt + 1 + nameLength));
    // The key is rounded to even: a key length of 6 or 7 gives recordOffset + 8, and 15 gives
    // recordOffset + 16.
    record.dataOffset = CatalogDataOffset(recordOffset, node[recordOffset + kCkrKeyLen]);
    if (!Fits(record.dataOffset, kCdrType + 1)) return std::nullopt;
    record.type = node[record.dataOffset + kCdrType];

    const std::size_t data = record.dataOffset;
    // Other types, such as a thread, keep only the key and the type.
    if (record.type == kFolderRecord) {
        if (!Fits(data, kFolderRecordBytes)) return std::nullopt;
        record.valence = base::LoadBe16(node, data + kDirVal);
        record.folderId = base::LoadBe32(node, data + kDirDirID);
    } else if (record.type == kFileRecord) {
        if (!Fits(data, kFileRecordBytes)) return std::nullopt;
        record.dataLength = base::LoadBe32(node, data + kFilLgLen);
        record.resourceLength = base::LoadBe32(node, data + kFilRLgLen);
        record.modified = HfsDiskDateAt(node, data + kFilMdDat);
    }
    return record;
}

}  // namespace duvo::disk_formats
