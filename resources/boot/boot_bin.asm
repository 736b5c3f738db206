; BOOT_BIN: the boot program for DOS versions before 7. The first two root directory entries must be
; the two boot files; it then loads 46 sectors from the first data sector to 0070:0000 and jumps there.
        cpu     8086
        org     0                       ; runs with DS = 07C0h, so labels are sector offsets

%include "boot_sector_fields.inc"

LOAD_SECTORS    equ 46
DIRECTORY       equ 0500h               ; the first root sector is read to 0000:0500
TABLE_VECTOR    equ 1Eh * 4             ; the diskette parameter table's interrupt vector
TABLE_SIZE      equ 11
TABLE_END_OF_TRACK equ 4
READ_ATTEMPTS   equ 5
STATUS_CORRECTED equ 11h                ; data corrected by the controller: a good read
WARM_BOOT_FLAG  equ 0472h

        BOOT_SECTOR_HEAD start, "Duvo 5.0"

load_address:   dw 0000h, 0070h         ; offset, segment
sector:         dd 0                    ; the next sector to read
unit:           db 0                    ; the BIOS unit read from
table_copy:     times TABLE_SIZE db 0   ; the diskette parameter table, with our end-of-track

        PAD_TO  53h
start:
        cli
        mov     ax, 07C0h
        mov     ds, ax
        xor     ax, ax
        mov     es, ax
        mov     ss, ax
        mov     sp, 7BFCh

        ; The BIOS table may give a shorter track than the disk has: copy it and set the end-of-track.
        push    ds
        lds     si, [es:TABLE_VECTOR]
        mov     di, 7C00h + table_copy
        mov     cx, TABLE_SIZE
        cld
        rep     movsb
        pop     ds
        mov     al, [BPB_SECTORS_PER_TRACK]
        mov     [table_copy + TABLE_END_OF_TRACK], al
        mov     word [es:TABLE_VECTOR], 7C00h + table_copy
        mov     [es:TABLE_VECTOR + 2], es
        sti

        mov     si, MESSAGE_1
        call    print

        xor     ax, ax
        xor     dx, dx
        int     13h

        ; First root sector: FATs x sectors per FAT + reserved sectors.
        mov     al, [BPB_FAT_COUNT]
        cbw
        mul     word [BPB_SECTORS_PER_FAT]
        add     ax, [BPB_RESERVED_SECTORS]
        adc     dx, 0
        add     [sector], ax
        adc     [sector + 2], dx
        mov     bx, DIRECTORY
        call    read_sector

        mov     si, BOOT_FILE_1
        mov     di, DIRECTORY
        mov     cx, 11
        repe    cmpsb
        jne     failure
        add     di, 32 - 11             ; SI is already at the second name
        mov     cl, 11
        repe    cmpsb
        jne     failure

        ; Past the root directory (16 entries a sector) lies the first data sector.
        mov     ax, [BPB_ROOT_ENTRIES]
        mov     cl, 4
        shr     ax, cl
        add     [sector], ax
        adc     word [sector + 2], 0
        push    word [sector]

        les     bx, [load_address]
        mov     si, LOAD_SECTORS
.load:
        call    read_sector
        add     bx, 512
        add     word [sector], 1
        adc     word [sector + 2], 0
        dec     si
        jnz     .load

        ; The loaded file expects the media byte, the unit and the first data sector.
        pop     bx
        xor     ax, ax
        mov     ch, [BPB_MEDIA]
        mov     dl, [unit]
        jmp     far [load_address]

; Message 2, a key, then a warm restart.
failure:
        mov     si, MESSAGE_2
        call    print
        xor     ah, ah
        int     16h
        xor     ax, ax
        mov     es, ax
        mov     word [es:WARM_BOOT_FLAG], 1234h
        int     19h


; Reads the sector numbered by `sector` to ES:BX, or takes the failure path.
read_sector:
        mov     di, READ_ATTEMPTS
.attempt:
        mov     ax, [sector]
        mov     dx, [sector + 2]
        div     word [BPB_SECTORS_PER_TRACK]
        inc     dl
        mov     cl, dl                  ; sector within the track, from 1
        xor     dx, dx
        div     word [BPB_HEADS]
        mov     dh, dl                  ; head
        mov     ch, al                  ; cylinder, bits 0-7
        ror     ah, 1
        ror     ah, 1
        or      cl, ah                  ; cylinder bits 8-9 in bits 6-7
        mov     dl, [unit]
        mov     ax, 0201h
        int     13h
        jnc     .done
        cmp     ah, STATUS_CORRECTED
        je      .done
        xor     ax, ax
        mov     dl, [unit]
        int     13h
        dec     di
        jnz     .attempt
        jmp     failure
.done:
        ret

; Prints the zero-terminated text at DS:SI.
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

        BOOT_SECTOR_TAIL 0
