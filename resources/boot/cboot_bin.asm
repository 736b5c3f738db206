; CBOOT_BIN: a floppy that passes the boot on to a hard disk. It prints its text, moves itself out of
; the way to 0000:0500, reads sector 1 of the BIOS unit kept at offset 509 to 0000:7C00 and runs it.
        cpu     8086
        org     7C00h                   ; runs with DS = 0 until it moves

%include "boot_sector_fields.inc"

SECTOR          equ 7C00h
MOVED_FROM      equ 100                 ; the sector's offsets from here on run at 0000:0500
MOVED_TO        equ 0500h
WARM_BOOT_FLAG  equ 0472h

; The address of a byte of the moved part once it runs at 0000:0500.
%define MOVED(label) ((label) - (SECTOR + MOVED_FROM) + MOVED_TO)

        BOOT_SECTOR_HEAD start, "Duvo C  "

moved_entry:    dw MOVED_TO, 0000h      ; offset, segment

start:
        xor     ax, ax
        mov     ss, ax
        mov     sp, 7BFCh
        mov     ds, ax
        mov     es, ax
        mov     si, boot_text
        call    print
        ; The hard disk's sector goes where this one is, so carry on from a copy.
        mov     si, SECTOR + MOVED_FROM
        mov     di, MOVED_TO
        mov     cx, 256
        cld
        rep     movsw
        jmp     far [moved_entry]

        PAD_TO  MOVED_FROM
moved:
        mov     ax, 0201h
        mov     bx, SECTOR
        mov     cx, 0001h               ; cylinder 0, sector 1
        mov     dh, 0
        mov     dl, [MOVED(SECTOR + BOOT_DRIVE)]
        int     13h
        jc      failure
        jmp     bx                      ; DL still names the disk, as the master boot record expects

; Message 2, a key, then a warm restart.
failure:
        mov     si, MOVED(SECTOR + MESSAGE_2)
        call    print
        cbw                             ; AH = 0: print leaves AL = 0
        int     16h
        mov     word [WARM_BOOT_FLAG], 1234h
        int     19h

; Prints the zero-terminated text at DS:SI. Called from both places the code runs.
print:
        lodsb
        test    al, al
        jz      .done
        mov     ah, 0Eh
        mov     bx, 0007h
        int     10h
        jmp     print
.done:
        ret

        PAD_TO  162
boot_text:
        db      "DUVODisk for Linux boot floppy. Now booting from drive C:...", 13, 10, 10, 0

        BOOT_SECTOR_TAIL 80h
