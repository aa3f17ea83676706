/* Linker script for a mod's code: everything the mod loads in one output
 * section (.text, then .rodata and .data, so that jump tables lie in their
 * function's section), .bss after it. Link with
 *   mips-linux-gnu-ld -T mod.ld --emit-relocs @defsyms -o mod.elf mod.o
 * where defsyms holds the lines `cv-mod-pack --defsyms DESCRIPTION.json` prints. */
OUTPUT_FORMAT("elf32-tradbigmips")
OUTPUT_ARCH(mips)

SECTIONS
{
    . = 0x80000000;
    .text : {
        *(.text .text.*)
        *(.rodata .rodata.* .rodata1)
        *(.data .data.* .sdata .sdata.* .lit4 .lit8)
        . = ALIGN(4);
    }
    .bss (NOLOAD) : {
        *(.bss .bss.* .sbss .sbss.* COMMON .scommon)
        . = ALIGN(4);
    }
    /DISCARD/ : {
        *(.MIPS.abiflags) *(.reginfo) *(.MIPS.options) *(.pdr) *(.comment) *(.gnu.attributes)
        *(.mdebug.*) *(.note.*) *(.eh_frame) *(.rel.dyn) *(.MIPS.stubs) *(.got) *(.got.plt)
    }
}
