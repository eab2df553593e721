#!/usr/bin/env python3
"""Writes the seeds of the workbook readers' fuzz targets (standard library only), from the fixture
workbooks of tests/platform/xl/fixtures and the shapes of damaged and crafted files the readers must
refuse or bound. Run it from this folder: python3 make_seeds.py
"""
import glob
import os
import struct
import zipfile

FIXTURES = "../platform/xl/fixtures"
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"

ROOT_RELS = ('<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
             '<Relationship Id="rId1" Type="%s/officeDocument" Target="xl/workbook.xml"/></Relationships>' % R)
WORKBOOK = ('<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="%s">'
            '<sheets><sheet name="P" sheetId="1" r:id="rId1"/></sheets></workbook>' % R)
WB_RELS = ('<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
           '<Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>'
           '<Relationship Id="rId3" Type="%s/sharedStrings" Target="sharedStrings.xml"/></Relationships>' % (R, R))


def sheet(body):
    return ('<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>%s'
            '</sheetData></worksheet>' % body)


SHARED = '<sst><si><t>um</t></si><si><r><t>do</t></r><r><t>is</t></r><rPh><t>x</t></rPh></si></sst>'

# Damaged and crafted sheets: an end tag without its start, a ten-letter column, a row past the format,
# a text past a cell's limit, a run of blanks, escapes, references, CDATA and comments.
SHAPES = {
    "fim_sem_inicio": sheet('<row r="1"><c r="A1" t="s"><v>0</v></c></c></row>'),
    "dez_letras": sheet('<row r="1"><c r="AAAAAAAAAA1" t="inlineStr"><is><t>x</t></is></c></row>'),
    "linha_alem_do_formato": sheet('<row r="1048577"><c t="s"><v>1</v></c></row>'),
    "texto_longo": sheet('<row r="1"><c r="B1" t="inlineStr"><is><t>%s</t></is></c></row>' % ("r" * 40000)),
    "brancos": sheet('<row r="1">%s<c r="A1" t="s"><v>0</v></c></row>' % (" " * 20000)),
    "escapes": sheet('<row><c t="inlineStr"><is><t>_x005F_x0041_ _x0041_ &amp;&#x3A9;&#937;</t></is></c>'
                     '<c t="str"><v><![CDATA[1<2]]></v></c><!-- <c/> --><c t="b"><v>1</v></c>'
                     '<c t="e"><v>#N/A</v></c><c t="d"><v>2001-02-03T04:05:06</v></c><c s="1"><v>36161</v></c>'
                     '</row>'),
}


def package(name, sheet_xml, shared=SHARED):
    with zipfile.ZipFile(name, "w", zipfile.ZIP_DEFLATED) as z:
        for member, text in (("_rels/.rels", ROOT_RELS), ("xl/workbook.xml", WORKBOOK),
                             ("xl/_rels/workbook.xml.rels", WB_RELS), ("xl/worksheets/sheet1.xml", sheet_xml),
                             ("xl/sharedStrings.xml", shared)):
            info = zipfile.ZipInfo(member, date_time=(1980, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, text)


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def cfb_stream(path):
    """The one stream of a fixture's compound file: in the sectors after the header, in order."""
    data = open(path, "rb").read()
    first_dir = struct.unpack_from("<I", data, 48)[0]
    size = struct.unpack_from("<I", data, 512 + 512 * first_dir + 128 + 120)[0]
    return data[512:512 + size]


def rec(t, data=b""):
    return struct.pack("<HH", t, len(data)) + data


for d in ("corpus_xlsx", "corpus_xlsx_folha", "corpus_xls"):
    os.makedirs(d, exist_ok=True)

for path in sorted(glob.glob(FIXTURES + "/*.xlsx")):
    write("corpus_xlsx/" + os.path.basename(path), open(path, "rb").read())
    if zipfile.is_zipfile(path):
        with zipfile.ZipFile(path) as z:
            names = z.namelist()
            for member in names:
                if member.startswith("xl/worksheets/"):
                    shared = z.read("xl/sharedStrings.xml") if "xl/sharedStrings.xml" in names else b""
                    base = os.path.basename(path)[:-5] + "_" + os.path.basename(member)[:-4]
                    write("corpus_xlsx_folha/" + base, z.read(member) + b"\0" + shared)
for name, xml in SHAPES.items():
    package("corpus_xlsx/%s.xlsx" % name, xml)
    write("corpus_xlsx_folha/" + name, xml.encode() + b"\0" + SHARED.encode())

# The .xls target: 0 then a whole file, 1 then a workbook stream.
for path in sorted(glob.glob(FIXTURES + "/*.xls")):
    base = os.path.basename(path)[:-4]
    write("corpus_xls/%s_arquivo" % base, b"\0" + open(path, "rb").read())
    write("corpus_xls/%s_fluxo" % base, b"\1" + cfb_stream(path))
stream = cfb_stream(FIXTURES + "/importa.xls")
# Dimensions that claim four billion rows: the sheet's DIMENSIONS record rewritten.
at = stream.rfind(struct.pack("<HH", 0x0200, 14))
write("corpus_xls/dimensoes_enormes", b"\1" + stream[:at] + rec(0x0200, struct.pack("<IIHHH", 0, 0xFFFFFFFF, 0, 0xFFFF, 0))
      + stream[at + 18:])
