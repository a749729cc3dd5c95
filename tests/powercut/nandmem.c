// SPDX-License-Identifier: GPL-2.0
/*
 * A NAND-like MTD device on the shared memory of qemu's ivshmem-plain
 * device, for the power-cut test (tests/powercut-vm.sh). qemu keeps that
 * memory in a host file (memory-backend-file, share=on), so every byte the
 * guest stores is in the file at once and a kill of qemu leaves exactly
 * what the flash held: UBI and UBIFS can be cut like a file system on a
 * disk.
 *
 * Like NAND, it writes whole 2 KiB pages only, and only to erased pages,
 * and erases 128 KiB blocks; a misaligned write or a write over bytes not
 * erased fails. It has no bad blocks, no bit flips and no out-of-band area,
 * and a page program or a block erase is complete or has not begun.
 *
 * The licence is GPL because the module registers through the kernel's
 * MTD interface, whose symbols are exported to GPL modules only.
 */
#include <linux/io.h>
#include <linux/module.h>
#include <linux/mtd/mtd.h>
#include <linux/pci.h>
#include <linux/string.h>

#define NANDMEM_PAGE_SIZE 2048
#define NANDMEM_BLOCK_SIZE (128 * 1024)
#define NANDMEM_BAR 2 /* ivshmem's shared memory; BAR 0 holds its registers */

struct nandmem {
	struct mtd_info mtd;
	u8 *base;
};

static struct nandmem *to_nandmem(struct mtd_info *mtd)
{
	return container_of(mtd, struct nandmem, mtd);
}

static int nandmem_erase(struct mtd_info *mtd, struct erase_info *instr)
{
	struct nandmem *nand = to_nandmem(mtd);

	if (instr->addr % NANDMEM_BLOCK_SIZE || instr->len % NANDMEM_BLOCK_SIZE ||
	    instr->addr + instr->len > mtd->size) {
		instr->fail_addr = instr->addr;
		return -EINVAL;
	}
	memset(nand->base + instr->addr, 0xff, instr->len);
	return 0;
}

static int nandmem_read(struct mtd_info *mtd, loff_t from, size_t len, size_t *retlen, u_char *buf)
{
	struct nandmem *nand = to_nandmem(mtd);

	memcpy(buf, nand->base + from, len);
	*retlen = len;
	return 0;
}

static bool nandmem_erased(const u8 *bytes, size_t len)
{
	return len == 0 || (bytes[0] == 0xff && memcmp(bytes, bytes + 1, len - 1) == 0);
}

static int nandmem_write(struct mtd_info *mtd, loff_t to, size_t len, size_t *retlen, const u_char *buf)
{
	struct nandmem *nand = to_nandmem(mtd);

	*retlen = 0;
	if (to % NANDMEM_PAGE_SIZE || len % NANDMEM_PAGE_SIZE) {
		pr_err("nandmem: write of %zu bytes at 0x%llx is not page-aligned\n", len, (unsigned long long)to);
		return -EINVAL;
	}
	if (!nandmem_erased(nand->base + to, len)) {
		pr_err("nandmem: write of %zu bytes at 0x%llx over bytes not erased\n", len, (unsigned long long)to);
		return -EIO;
	}
	memcpy(nand->base + to, buf, len);
	*retlen = len;
	return 0;
}

static int nandmem_probe(struct pci_dev *pdev, const struct pci_device_id *id)
{
	struct nandmem *nand;
	resource_size_t start, size;
	int ret;

	ret = pcim_enable_device(pdev);
	if (ret)
		return ret;
	start = pci_resource_start(pdev, NANDMEM_BAR);
	size = pci_resource_len(pdev, NANDMEM_BAR);
	if (size < 8 * NANDMEM_BLOCK_SIZE || size % NANDMEM_BLOCK_SIZE)
		return -EINVAL;
	if (!devm_request_mem_region(&pdev->dev, start, size, "nandmem"))
		return -EBUSY;

	nand = devm_kzalloc(&pdev->dev, sizeof(*nand), GFP_KERNEL);
	if (!nand)
		return -ENOMEM;
	/* Plain memory in the host: mapped cached, read and written with memcpy. */
	nand->base = devm_memremap(&pdev->dev, start, size, MEMREMAP_WB);
	if (IS_ERR(nand->base))
		return PTR_ERR(nand->base);

	nand->mtd.name = "nandmem";
	nand->mtd.type = MTD_NANDFLASH;
	nand->mtd.flags = MTD_CAP_NANDFLASH;
	nand->mtd.size = size;
	nand->mtd.erasesize = NANDMEM_BLOCK_SIZE;
	nand->mtd.writesize = NANDMEM_PAGE_SIZE;
	nand->mtd.writebufsize = NANDMEM_PAGE_SIZE;
	nand->mtd.owner = THIS_MODULE;
	nand->mtd.dev.parent = &pdev->dev;
	nand->mtd._erase = nandmem_erase;
	nand->mtd._read = nandmem_read;
	nand->mtd._write = nandmem_write;
	pci_set_drvdata(pdev, nand);
	return mtd_device_register(&nand->mtd, NULL, 0);
}

static void nandmem_remove(struct pci_dev *pdev)
{
	struct nandmem *nand = pci_get_drvdata(pdev);

	mtd_device_unregister(&nand->mtd);
}

static const struct pci_device_id nandmem_ids[] = {
	{ PCI_DEVICE(0x1af4, 0x1110) }, /* ivshmem */
	{}
};
MODULE_DEVICE_TABLE(pci, nandmem_ids);

static struct pci_driver nandmem_driver = {
	.name = "nandmem",
	.id_table = nandmem_ids,
	.probe = nandmem_probe,
	.remove = nandmem_remove,
};
module_pci_driver(nandmem_driver);

MODULE_DESCRIPTION("NAND-like MTD device on ivshmem shared memory, for power-cut tests");
MODULE_LICENSE("GPL");
